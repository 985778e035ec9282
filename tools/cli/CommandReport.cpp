// report: the PDF test report of a project file, laid out as the window writes it after
// opening that project.

#include "CliSupport.h"
#include "Commands.h"
#include "TestDetailsOptions.h"
#include "core/PathText.h"
#include "core/QtText.h"
#include "language/TextCatalogue.h"
#include "project/MeasurementProject.h"
#include "project/ProjectFile.h"
#include "report/MeasurementReport.h"
#include "report/ReportLanguage.h"
#include "report/ReportTextKeys.h"
#include "report/TestReport.h"
#include "settings/ProgramFiles.h"

#include <QCoreApplication>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace tarvik::cli {
namespace {

constexpr const char* kInvalidFileText = "Invalid/Corrupted file!";
const std::string kUsage = "usage: report PROJECT.tPRJ OUT.pdf [--chart] [--interval-months N] " + kTestDetailsUsage;

ReportDateTime localNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min };
}

// The report's texts from the language file beside the program; a German report without its
// file would come out English, so it is refused.
std::optional<ReportTexts> reportTextsIn(const std::string& languageFile, int& exitCode)
{
    const std::filesystem::path path
        = languageFilePath(pathFromUtf8(toUtf8(QCoreApplication::applicationFilePath())), languageFile);
    if (languageFile != kEnglishLanguageFile && !std::filesystem::is_regular_file(path)) {
        exitCode = inputError("the language file " + utf8Path(path) + " is not there");
        return std::nullopt;
    }
    TextCatalogue catalogue;
    ProgramSettings unused;
    loadTexts(path, catalogue, unused);
    return reportTextsFrom([&catalogue](std::string_view section, std::string_view key) {
        return catalogue.text({ section, key });
    });
}

} // namespace

int runReport(const Context& context, const Args& args)
{
    std::set<std::string> valued = kTestDetailsOptions;
    valued.insert("interval-months");
    auto options = parseOptions(args, valued, { "chart" });
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 2)
        return usageError(kUsage);

    int exitCode = ExitOk;
    std::optional<int> intervalMonths;
    if (const std::optional<std::string> text = options->last("interval-months")) {
        const std::optional<double> months = parseNumberArgument(*text, context.locale);
        if (!months || *months != static_cast<int>(*months) || *months < 0 || *months > kHighestRetestIntervalMonths)
            return inputError("--interval-months: a whole number of months from 0 to "
                + std::to_string(kHighestRetestIntervalMonths) + ", not " + *text);
        intervalMonths = static_cast<int>(*months);
    }

    auto project = readProjectFile(options->positional[0]);
    if (!project)
        return inputError(std::string(kInvalidFileText) + " (" + project.error() + ")");

    // What a freshly started window holds after opening the project; the options given here
    // stand over the project's details.
    MeasurementData opened = measurementFromProject(std::move(project.value()), Measurement().data());
    const std::optional<TestDetails> test = applyTestDetailsOptions(*options, opened.test, exitCode);
    if (!test)
        return exitCode;
    opened.test = *test;

    // Without a window, "the window's language" is the command line's: English.
    const std::string language = reportLanguageFile(opened.test.reportLanguage, kEnglishLanguageFile);
    const std::optional<ReportTexts> texts = reportTextsIn(language, exitCode);
    if (!texts)
        return exitCode;

    TestReportInput input = reportInputOf(opened, context.locale);
    input.now = localNow();
    input.companyName = options->last("company").value_or("");
    input.chartPage = options->has("chart");
    input.retestIntervalMonths = intervalMonths.value_or(kDefaultRetestIntervalMonths);
    input.dateLocale = reportDateLocale(language, context.localeName);
    // Computed once, for the report and for the verdict printed below.
    input.results = reportResults(input);

    PdfWriter pdf;
    writeTestReport(pdf, input, *texts);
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
