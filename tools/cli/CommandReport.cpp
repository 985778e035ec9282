// report: the PDF test report of a project file, laid out as the window writes it after
// opening that project.

#include "Commands.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "report/MeasurementReport.h"
#include "report/TestReport.h"

#include <chrono>
#include <ctime>
#include <iostream>

namespace tarvik::cli {
namespace {

constexpr const char* kInvalidFileText = "Invalid/Corrupted file!";
constexpr const char* kUsage = "usage: report PROJECT.tPRJ OUT.pdf [--company S] [--user S] [--chart]";

ReportDateTime localNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min };
}

} // namespace

int runReport(const Context& context, const Args& args)
{
    auto options = parseOptions(args, { "company", "user" }, { "chart" });
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 2)
        return usageError(kUsage);

    auto project = readProjectFile(options->positional[0]);
    if (!project)
        return inputError(std::string(kInvalidFileText) + " (" + project.error() + ")");

    // What a freshly started window holds after opening the project.
    const MeasurementData opened = measurementFromProject(std::move(project.value()), Measurement().data());
    TestReportInput input = reportInputOf(opened, context.locale);
    input.now = localNow();
    input.companyName = options->last("company").value_or("");
    input.userName = options->last("user").value_or("");
    input.chartPage = options->has("chart");
    // Computed once, for the report and for the verdict printed below.
    input.results = reportResults(input);

    PdfWriter pdf;
    writeTestReport(pdf, input);
    const FileStatus saved = pdf.saveToFile(options->positional[1]);
    if (!saved)
        return inputError(saved.error());
    // A failing machine is a result, not an error: the status stays 0.
    const MeasurementResults& results = *input.results;
    if (results.verdict)
        std::cout << standardName(results.standard) << ": " << verdictText(*results.verdict, {}, context.locale)
                  << "\n";
    return ExitOk;
}

} // namespace tarvik::cli
