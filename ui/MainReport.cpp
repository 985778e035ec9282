/*
 * Writes the test report from the main window's state: the measurement, company and user go into a
 * context, the report command runs on it, and the folder it leaves behind is stored.
 */
#include "ui/MainReport.h"

#include "report/MeasurementReport.h"
#include "ui/MainWindow.h"
#include "ui/ReportCommand.h"
#include "ui/ShellActions.h"

#include <QUrl>

namespace tarvik {

void runReportFromMainWindow(MainWindow& mainForm)
{
    ProgramState& state = mainForm.state();
    ReportCommandContext context;
    context.parent = &mainForm;

    context.input = reportInputOf(state.measurement.data(), state.numberLocale);
    context.input.CompanyName = state.settings.CompanyName;
    context.input.UserName = state.settings.UserName;

    // The command reads and changes this local through a pointer, so it must live until the call
    // returns.
    QString lastDirectory = QString::fromStdString(state.settings.LastDirectory);
    context.lastDirectory = &lastDirectory;
    context.showStatus = [&mainForm](const QString& text) { mainForm.setStatusText(text); };
    ReportCommandHooks hooks = defaultReportCommandHooks();
    hooks.openFile = [&mainForm](const QString& path) { mainForm.shellOpener().openUrl(QUrl::fromLocalFile(path)); };
    writeTestReport(std::move(context), hooks);
    state.settings.LastDirectory = lastDirectory.toStdString();
}

} // namespace tarvik
