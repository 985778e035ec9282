/*
 * Fills a ReportCommandContext from the application, adds the signature picture and runs the
 * report command with it. A picture that fails to load does not stop the report but becomes a
 * notice. The last directory goes out through a local copy and back into the application
 * afterwards.
 */
#include "ui/MainWindowReport.h"

#include "app/TarvikApp.h"
#include "core/QtText.h"
#include "project/PictureLoader.h"
#include "ui/ReportCommand.h"
#include "ui/ShellActions.h"

#include <QUrl>

namespace tarvik {
namespace {

QString signatureNotice(const TarvikApp& app, const std::string& path, const std::string& error)
{
    // The loader names the file in front of its reason; the message names it once.
    QString reason = fromUtf8(error);
    // For the path "s.png" and the error "s.png: not a picture" the reason becomes "not a
    // picture"; an error without the prefix is used whole.
    const QString prefix = fromUtf8(path) + QStringLiteral(": ");
    if (reason.startsWith(prefix))
        reason = reason.mid(prefix.size());
    // Both values go into one arg call, so a "%2" inside the path is not replaced.
    return app
        .text("Report", "SignatureUnreadable",
            "The signature picture %1 cannot be read (%2). The report has a line to sign on instead.")
        .arg(fromUtf8(path), reason);
}

} // namespace

void runReportFromMainWindow(
    TarvikApp& app, QWidget& parent, ShellOpener& shell, const std::function<void(const QString&)>& showStatus)
{
    ReportCommandContext context;
    context.parent = &parent;
    context.input = app.reportInput();
    context.texts = app.reportTexts();
    // The tester's signature; a picture that cannot be read leaves the line to sign on, and says why.
    const std::string& signature = app.settings().signaturePicture;
    if (!signature.empty() && context.input.signOff) {
        FileResult<Picture> loaded = loadSignaturePicture(signature);
        if (loaded)
            context.input.signOff->signature = std::move(loaded.value());
        else
            context.signatureNotice = signatureNotice(app, signature, loaded.error());
    }

    // The context holds only a pointer to this, so it must live until writeTestReport returns.
    QString lastDirectory = app.lastDirectory();
    context.lastDirectory = &lastDirectory;
    context.showStatus = showStatus;
    const QString notOpened = app.messageText("ReportNotOpenedText");
    if (!notOpened.isEmpty())
        context.notOpenedText = notOpened;
    ReportCommandHooks hooks = defaultReportCommandHooks();
    // Only the opening is replaced; the other hooks stay the defaults.
    hooks.openFile = [&shell](const QString& path) { return shell.openUrl(QUrl::fromLocalFile(path)); };
    writeTestReport(std::move(context), hooks);
    app.setLastDirectory(lastDirectory);
}

} // namespace tarvik
