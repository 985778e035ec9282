/*
 * Carries the report command from the save dialog to the opened file: it takes the time, asks for
 * a path, lays the report out into a PdfWriter, saves it and hands it to the viewer. The desktop
 * is reached only through the hooks, whose defaults are built here from Qt dialogs and services.
 * Cancelling or a failed save ends the run with false; what happens after the save no longer
 * changes the result.
 */
#include "ReportCommand.h"
#include "core/QtText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace tarvik {

namespace {

QString chooseReportFile(QWidget* parent, const QString& folder, const QString& proposedName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString pdfFilter = QStringLiteral("PDF files (*.pdf *.PDF)");
    dialog.setNameFilters({ QStringLiteral("All files (*)"), pdfFilter });
    dialog.selectNameFilter(pdfFilter);
    // A remembered folder that has since been removed is passed over, and the dialog picks its own
    // starting place.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

ReportCommandHooks defaultReportCommandHooks()
{
    ReportCommandHooks hooks;
    hooks.chooseFile = chooseReportFile;
    // fromLocalFile escapes characters such as # and %, which a URL parsed from the plain path
    // would read as syntax.
    hooks.openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    hooks.reportNotice = [](QWidget* parent, const QString& message) {
        QMessageBox::information(parent, QApplication::applicationDisplayName(), message);
    };
    hooks.reportError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
    };
    hooks.now = [] { return QDateTime::currentDateTime(); };
    return hooks;
}

// The context is a copy, so dating its input leaves the caller's untouched, but lastDirectory
// still points at the caller's string. Each hook must be set, since calling an empty std::function
// throws; only showStatus is tested first.
bool writeTestReport(ReportCommandContext context, const ReportCommandHooks& hooks)
{
    // One moment names the file and dates the report.
    const QDateTime now = hooks.now();
    const QDate date = now.date();
    const QTime time = now.time();
    context.input.now = { date.year(), date.month(), date.day(), time.hour(), time.minute() };

    const QString folder = context.lastDirectory ? *context.lastDirectory : QString();
    const QString path = hooks.chooseFile(
        context.parent, folder, QString::fromStdString(proposedReportName(context.input.now, context.input.machineId)));
    if (path.isEmpty())
        return false;
    // Stored before the save, so the next dialog starts in this folder even when the write fails.
    if (context.lastDirectory)
        *context.lastDirectory = QFileInfo(path).absolutePath();

    PdfWriter pdf;
    writeTestReport(pdf, context.input, context.texts, [&context](const std::string& status) {
        if (context.showStatus)
            context.showStatus(QString::fromStdString(status));
    });
    const FileStatus saved = pdf.saveToFile(tarvik::toUtf8(path));
    if (!saved) {
        hooks.reportError(context.parent,
            QObject::tr("The report \"%1\" could not be written.\n\n%2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(saved.error())));
        return false;
    }
    if (!context.signatureNotice.isEmpty())
        hooks.reportNotice(context.parent, context.signatureNotice);
    // The file is already on disk here, so a missing viewer leads to a notice and still returns
    // true. This notice can follow the one about the signature.
    if (!hooks.openFile(path))
        hooks.reportNotice(context.parent, context.notOpenedText.arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace tarvik
