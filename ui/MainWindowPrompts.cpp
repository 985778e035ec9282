/*
 * Puts the application's questions and messages into boxes parented to one window. Two things are
 * made on first need: the file dialogs, kept from then on, and the progress box, which lasts until
 * endProgress. After that the next showProgress starts a new box.
 */
#include "ui/MainWindowPrompts.h"

#include "ui/ConfirmationBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace tarvik {

MainWindowPrompts::MainWindowPrompts(QWidget& window)
    : m_window(window)
{
}

FileDialogs& MainWindowPrompts::fileDialogs()
{
    if (!m_dialogs) {
        auto* open = new QFileDialog(&m_window);
        open->setObjectName(QStringLiteral("OpenDialog1"));
        open->setAcceptMode(QFileDialog::AcceptOpen);
        open->setFileMode(QFileDialog::ExistingFile);
        auto* save = new QFileDialog(&m_window);
        save->setObjectName(QStringLiteral("SaveDialog1"));
        save->setAcceptMode(QFileDialog::AcceptSave);
        // Any new name inside an existing folder; asks before overwriting (Qt's default).
        save->setFileMode(QFileDialog::AnyFile);
        save->setOption(QFileDialog::DontConfirmOverwrite, false);
        save->setSizeGripEnabled(true);
        m_dialogs = std::make_unique<SharedFileDialogs>(open, save);
    }
    return *m_dialogs;
}

// Defined here because the header only declares QProgressDialog, and unique_ptr needs the full
// type to delete it.
MainWindowPrompts::~MainWindowPrompts() = default;

// Any answer but OK counts as a refusal.
bool MainWindowPrompts::confirm(const QString& text)
{
    return askConfirmation(text, &m_window) == MessageDlgResult::OK;
}

void MainWindowPrompts::showError(const QString& text)
{
    QMessageBox::critical(&m_window, QCoreApplication::applicationName(), text);
}

void MainWindowPrompts::showInformation(const QString& text)
{
    QMessageBox::information(&m_window, QCoreApplication::applicationName(), text);
}

void MainWindowPrompts::showWarning(const QString& text)
{
    showWarningBox(text, &m_window);
}

void MainWindowPrompts::showProgress(const QString& label, int permille)
{
    if (!m_progress) {
        // The null button text leaves out the cancel button. The label is taken only here; later
        // calls just move the bar, 250 being a quarter.
        m_progress = std::make_unique<QProgressDialog>(label, QString(), 0, 1000, &m_window);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
        // Otherwise the box would hide itself at 1000, before endProgress.
        m_progress->setAutoClose(false);
    }
    // On a modal box setValue also handles pending events, so other handlers can run inside this
    // call.
    m_progress->setValue(permille);
}

void MainWindowPrompts::endProgress()
{
    m_progress.reset();
}

} // namespace tarvik
