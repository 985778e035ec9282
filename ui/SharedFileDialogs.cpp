/*
 * Lays a request over one of two dialogs borrowed from the caller, runs it modally and gives back
 * the chosen path, or nothing on cancel. Each entry point sets the mode on its own dialog, then
 * both go through runDialog. As the dialogs are reused, whatever a request does not set stays from
 * the use before.
 */
#include "ui/SharedFileDialogs.h"

#include <QFileDialog>

namespace tarvik {

namespace {

std::optional<QString> runDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    dialog.setNameFilters(request.nameFilters);
    // An index outside the list, such as -1, leaves the choice of filter to the dialog.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
        dialog.selectNameFilter(request.nameFilters[request.selectedFilter]);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.proposedName)
        dialog.selectFile(*request.proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    return files.front();
}

} // namespace

SharedFileDialogs::SharedFileDialogs(QFileDialog* openDialog, QFileDialog* saveDialog)
    : m_open(openDialog)
    , m_save(saveDialog)
{
}

std::optional<QString> SharedFileDialogs::openFileName(const FileDialogRequest& request)
{
    // The folder must exist; the file need not (opening a missing file reports it).
    m_open->setAcceptMode(QFileDialog::AcceptOpen);
    m_open->setFileMode(QFileDialog::AnyFile);
    return runDialog(*m_open, request);
}

std::optional<QString> SharedFileDialogs::saveFileName(const FileDialogRequest& request)
{
    m_save->setAcceptMode(QFileDialog::AcceptSave);
    m_save->setFileMode(QFileDialog::AnyFile);
    // The commands ask before overwriting themselves, through the program's confirmation box.
    const bool confirmed = !m_save->testOption(QFileDialog::DontConfirmOverwrite);
    m_save->setOption(QFileDialog::DontConfirmOverwrite, true);
    auto chosen = runDialog(*m_save, request);
    // The flag was read negated, so it is negated again to give the shared dialog its option back.
    m_save->setOption(QFileDialog::DontConfirmOverwrite, !confirmed);
    return chosen;
}

} // namespace tarvik
