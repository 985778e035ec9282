#include "ui/MainReport.h"

#include "ui/ReportCommand.h"
#include "ui/ShellActions.h"
#include "ui/images.h"
#include "ui/main.h"

#include <QLabel>
#include <QUrl>

namespace tarvik {

void runReportFromMainWindow(TMainForm& mainForm)
{
    ProgramState& state = mainForm.state();
    ReportCommandContext context;
    context.parent = &mainForm;

    TestReportInput& in = context.input;
    in.CompanyName = state.settings.CompanyName;
    in.UserName = state.settings.UserName;
    in.machineId = mainForm.Label_MachineID->text().toStdString();
    in.note = mainForm.Label_Note->text().toStdString();
    in.safetyDeviceText = mainForm.Label_SafetyDevice->text().toStdString();
    in.deviceParamsText = mainForm.Label_DeviceParams->text().toStdString();
    in.device.SS_Speed = state.deviceInfo.SS_Speed;
    in.device.SN = state.deviceInfo.SN;
    in.device.LastCalib_day = state.deviceInfo.LastCalib_day;
    in.device.LastCalib_Month = state.deviceInfo.LastCalib_Month;
    in.device.LastCalib_Year = state.deviceInfo.LastCalib_Year;
    in.device.Calibrated = state.deviceInfo.Calibrated;
    in.values.assign(state.series.values().begin(), state.series.values().end());
    // The distance is computed from the printed values with the parameters the results
    // display uses at this moment.
    in.safetyDeviceKind = state.selection.ID;
    in.distanceInputs = mainForm.safetyDistanceInputs();
    in.locale = state.numberLocale;
    if (const Timagesform* images = mainForm.windows().imagesform)
        takeReportPictures(*images, in);

    QString lastDirectory = QString::fromStdString(state.settings.LastDirectory);
    context.lastDirectory = &lastDirectory;
    context.showStatus = [&mainForm](const QString& text) { mainForm.setStatusText(text); };
    ReportCommandHooks hooks = defaultReportCommandHooks();
    hooks.openFile = [&mainForm](const QString& path) { mainForm.shellOpener().openUrl(QUrl::fromLocalFile(path)); };
    Generuj_Report(std::move(context), hooks);
    state.settings.LastDirectory = lastDirectory.toStdString();
}

} // namespace tarvik
