#include "ui/MainWindowReport.h"

#include "report/MeasurementReport.h"
#include "ui/MainWindow.h"
#include "ui/ReportCommand.h"
#include "ui/ShellActions.h"

#include <QUrl>

namespace tarvik {

void runReportFromMainWindow(MainWindow& mainWindow)
{
    ProgramState& state = mainWindow.state();
    ReportCommandContext context;
    context.parent = &mainWindow;

    context.input = reportInputOf(state.measurement, state.numberLocale);
    context.input.companyName = state.settings.CompanyName;
    context.input.userName = state.settings.UserName;
    context.input.chartPage = state.settings.ReportChartPage;

    QString lastDirectory = QString::fromStdString(state.settings.LastDirectory);
    context.lastDirectory = &lastDirectory;
    context.showStatus = [&mainWindow](const QString& text) { mainWindow.setStatusText(text); };
    const QString notOpened = mainWindow.messageText("ReportNotOpenedText");
    if (!notOpened.isEmpty())
        context.notOpenedText = notOpened;
    ReportCommandHooks hooks = defaultReportCommandHooks();
    hooks.openFile
        = [&mainWindow](const QString& path) { return mainWindow.shellOpener().openUrl(QUrl::fromLocalFile(path)); };
    writeTestReport(std::move(context), hooks);
    state.settings.LastDirectory = lastDirectory.toStdString();
}

} // namespace tarvik
