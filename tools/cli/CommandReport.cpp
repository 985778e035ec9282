// report: the PDF test report of a project file, laid out as the window writes it after
// opening that project.

#include "Commands.h"
#include "project/ProjectFile.h"
#include "report/TestReport.h"

#include <chrono>
#include <ctime>
#include <iostream>

namespace tarvik::cli {
namespace {

constexpr const char* kInvalidFileText = "Invalid/Corrupted file!";
constexpr const char* kUsage = "usage: report PROJECT.tPRJ OUT.pdf [--company S] [--user S]";

ReportDateTime localNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min };
}

// What the window holds after opening the project: its values, device information, texts,
// pictures, and the saved d or Height in the device dialog's field of that kind. C and h are
// not in the file; the dialog's initial values (0) stand for them.
TestReportInput inputFromProject(const ProjectContents& project, const NumberLocale& locale)
{
    const ProjectRecordFields f = project.record.fields();
    TestReportInput in;
    in.now = localNow();
    in.machineId = f.MachineID;
    in.note = f.Note;
    in.safetyDeviceText = f.SafetyDeviceText;
    in.deviceParamsText = f.DeviceParamsText;
    in.device = { f.SS_Speed, f.SN, f.LastCalib_day, f.LastCalib_Month, f.LastCalib_Year, f.Calibrated };
    in.values = project.values;
    in.safetyDeviceKind = f.ID;
    in.distanceInputs.d = f.d;
    in.distanceInputs.hlcHeight = f.Height;
    in.distanceInputs.scannerHeight = f.Height;
    in.distanceInputs.doorC = 0;
    in.distanceInputs.stepHeight = 0;
    for (size_t slot = 0; slot < in.pictures.size(); ++slot) {
        in.pictures[slot].picture = project.pictures[slot];
        in.pictures[slot].note = f.PictureNote[slot];
        in.pictures[slot].include = f.IncludePicture[slot];
    }
    in.locale = locale;
    return in;
}

} // namespace

int runReport(const Context& context, const Args& args)
{
    auto options = parseOptions(args, { "company", "user" }, {});
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 2)
        return usageError(kUsage);

    auto project = readProjectFile(options->positional[0]);
    if (!project)
        return inputError(std::string(kInvalidFileText) + " (" + project.error() + ")");

    TestReportInput input = inputFromProject(project.value(), context.locale);
    input.CompanyName = options->last("company").value_or("");
    input.UserName = options->last("user").value_or("");

    TuPdf pdf;
    Generuj_Report(pdf, input);
    const FileStatus saved = pdf.SaveToFile(options->positional[1]);
    if (!saved)
        return inputError(saved.error());
    return ExitOk;
}

} // namespace tarvik::cli
