#include "ui/MainWindowReport.h"

#include "app/TarvikApp.h"
#include "ui/ReportCommand.h"
#include "ui/ShellActions.h"

#include <QUrl>

namespace tarvik {

void runReportFromMainWindow(
    TarvikApp& app, QWidget& parent, ShellOpener& shell, const std::function<void(const QString&)>& showStatus)
{
    ReportCommandContext context;
    context.parent = &parent;
    context.input = app.reportInput();

    QString lastDirectory = app.lastDirectory();
    context.lastDirectory = &lastDirectory;
    context.showStatus = showStatus;
    const QString notOpened = app.messageText("ReportNotOpenedText");
    if (!notOpened.isEmpty())
        context.notOpenedText = notOpened;
    ReportCommandHooks hooks = defaultReportCommandHooks();
    hooks.openFile = [&shell](const QString& path) { return shell.openUrl(QUrl::fromLocalFile(path)); };
    writeTestReport(std::move(context), hooks);
    app.setLastDirectory(lastDirectory);
}

} // namespace tarvik
