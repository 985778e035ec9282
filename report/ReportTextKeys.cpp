/*
 * Ties each text of a report to the section and key it is stored under, and fills a whole set of
 * texts from any source that can answer for such a pair. One constant table drives both functions:
 * one hands it out for reading, the other walks it and asks the caller's lookup for each entry.
 * The table knows nothing of how language files are read; that stays with the lookup. A text gets
 * a translation only through its entry here, so a member without one would keep its default in
 * every language.
 */
#include "report/ReportTextKeys.h"

#include <array>

namespace tarvik {
namespace {

// Each entry pairs a section and key with a lambda that returns a reference to one member, so the
// same entry serves to read a text or to replace it. The lambdas capture nothing, which is what
// lets them convert to the plain function pointer in ReportTextKey. The keys count the ISO lines
// from 1 but the array counts from 0: "IsoText3" reaches isoText[2]. WindowCaption fills
// chartTitle, while the other ChartWindow keys fill members of chart. The array takes its size
// from the list, so a new entry needs no count changed.
const std::array kKeys = std::to_array<ReportTextKey>({
    { "Report", "Title", [](ReportTexts& t) -> std::string& { return t.title; } },
    { "Report", "Date", [](ReportTexts& t) -> std::string& { return t.date; } },
    { "Report", "Time", [](ReportTexts& t) -> std::string& { return t.time; } },
    { "Report", "Company", [](ReportTexts& t) -> std::string& { return t.company; } },
    { "Report", "MeasuredBy", [](ReportTexts& t) -> std::string& { return t.measuredBy; } },
    { "Report", "MachineID", [](ReportTexts& t) -> std::string& { return t.machineId; } },
    { "Report", "Note", [](ReportTexts& t) -> std::string& { return t.note; } },
    { "Report", "SafetyDevice", [](ReportTexts& t) -> std::string& { return t.safetyDevice; } },
    { "Report", "DeviceParams", [](ReportTexts& t) -> std::string& { return t.deviceParams; } },
    { "Report", "StandstillSpeed", [](ReportTexts& t) -> std::string& { return t.standstillSpeed; } },
    { "Report", "DeviceID", [](ReportTexts& t) -> std::string& { return t.deviceId; } },
    { "Report", "DeviceIDValue", [](ReportTexts& t) -> std::string& { return t.deviceIdValue; } },
    { "Report", "DeviceSN", [](ReportTexts& t) -> std::string& { return t.deviceSn; } },
    { "Report", "LastCalibration", [](ReportTexts& t) -> std::string& { return t.lastCalibration; } },
    { "Report", "NotCalibrated", [](ReportTexts& t) -> std::string& { return t.notCalibrated; } },
    { "Report", "Instrument", [](ReportTexts& t) -> std::string& { return t.instrument; } },
    { "Report", "InstrumentNotRecorded", [](ReportTexts& t) -> std::string& { return t.instrumentNotRecorded; } },
    { "Report", "MeasuredValues", [](ReportTexts& t) -> std::string& { return t.measuredValues; } },
    { "Report", "ValuesAltered", [](ReportTexts& t) -> std::string& { return t.valuesAltered; } },
    { "Report", "ColumnHeader", [](ReportTexts& t) -> std::string& { return t.columnHeader; } },
    { "Report", "MeanTime", [](ReportTexts& t) -> std::string& { return t.meanTime; } },
    { "Report", "MaximumTime", [](ReportTexts& t) -> std::string& { return t.maximumTime; } },
    { "Report", "Plus3Sigma", [](ReportTexts& t) -> std::string& { return t.plus3Sigma; } },
    { "Report", "NoTimeValue", [](ReportTexts& t) -> std::string& { return t.noTimeValue; } },
    { "Report", "SafetyDistance", [](ReportTexts& t) -> std::string& { return t.safetyDistance; } },
    { "Report", "NoSafetyDistance", [](ReportTexts& t) -> std::string& { return t.noSafetyDistance; } },
    { "Report", "CheckMinimum", [](ReportTexts& t) -> std::string& { return t.checkMinimum; } },
    { "Report", "IsoHeading", [](ReportTexts& t) -> std::string& { return t.isoHeading; } },
    { "Report", "IsoSubheading", [](ReportTexts& t) -> std::string& { return t.isoSubheading; } },
    { "Report", "IsoText1", [](ReportTexts& t) -> std::string& { return t.isoText[0]; } },
    { "Report", "IsoText2", [](ReportTexts& t) -> std::string& { return t.isoText[1]; } },
    { "Report", "IsoText3", [](ReportTexts& t) -> std::string& { return t.isoText[2]; } },
    { "Report", "IsoText4", [](ReportTexts& t) -> std::string& { return t.isoText[3]; } },
    { "Report", "IsoText5", [](ReportTexts& t) -> std::string& { return t.isoText[4]; } },
    { "Report", "IsoText6", [](ReportTexts& t) -> std::string& { return t.isoText[5]; } },
    { "Report", "VerdictHeading", [](ReportTexts& t) -> std::string& { return t.verdictHeading; } },
    { "Report", "VerdictPass", [](ReportTexts& t) -> std::string& { return t.verdict.pass; } },
    { "Report", "VerdictFail", [](ReportTexts& t) -> std::string& { return t.verdict.fail; } },
    { "Report", "AnsiSubheading", [](ReportTexts& t) -> std::string& { return t.ansiSubheading; } },
    { "Report", "AnsiFormula", [](ReportTexts& t) -> std::string& { return t.ansiFormula; } },
    { "Report", "AnsiStoppingTime", [](ReportTexts& t) -> std::string& { return t.ansiStoppingTime; } },
    { "Report", "AnsiResponseTime", [](ReportTexts& t) -> std::string& { return t.ansiResponseTime; } },
    { "Report", "AnsiBrakeMonitor", [](ReportTexts& t) -> std::string& { return t.ansiBrakeMonitor; } },
    { "Report", "AnsiNoBrakeMonitor", [](ReportTexts& t) -> std::string& { return t.ansiNoBrakeMonitor; } },
    { "Report", "AnsiPenetration", [](ReportTexts& t) -> std::string& { return t.ansiPenetration; } },
    { "Report", "AnsiResult", [](ReportTexts& t) -> std::string& { return t.ansiResult; } },
    { "Report", "AnsiTooFewValues", [](ReportTexts& t) -> std::string& { return t.ansiTooFewValues; } },
    { "Report", "Position", [](ReportTexts& t) -> std::string& { return t.position; } },
    { "Report", "Reason", [](ReportTexts& t) -> std::string& { return t.reason; } },
    { "Report", "ReasonFirstUse", [](ReportTexts& t) -> std::string& { return t.reasonFirstUse; } },
    { "Report", "ReasonPeriodic", [](ReportTexts& t) -> std::string& { return t.reasonPeriodic; } },
    { "Report", "ReasonAfterRepair", [](ReportTexts& t) -> std::string& { return t.reasonAfterRepair; } },
    { "Report", "ReasonAfterChange", [](ReportTexts& t) -> std::string& { return t.reasonAfterChange; } },
    { "Report", "ReasonOther", [](ReportTexts& t) -> std::string& { return t.reasonOther; } },
    { "Report", "NextTestDue", [](ReportTexts& t) -> std::string& { return t.nextTestDue; } },
    { "Report", "SignOffHeading", [](ReportTexts& t) -> std::string& { return t.signOffHeading; } },
    { "Report", "Tester", [](ReportTexts& t) -> std::string& { return t.tester; } },
    { "Report", "SignOffDate", [](ReportTexts& t) -> std::string& { return t.signOffDate; } },
    { "Report", "TesterSignature", [](ReportTexts& t) -> std::string& { return t.testerSignature; } },
    { "Report", "CustomerSignature", [](ReportTexts& t) -> std::string& { return t.customerSignature; } },
    { "Report", "GeneratingImages", [](ReportTexts& t) -> std::string& { return t.generatingImages; } },
    { "ChartWindow", "WindowCaption", [](ReportTexts& t) -> std::string& { return t.chartTitle; } },
    { "ChartWindow", "ValueNumber", [](ReportTexts& t) -> std::string& { return t.chart.valueNumber; } },
    { "ChartWindow", "StopTime", [](ReportTexts& t) -> std::string& { return t.chart.stopTime; } },
    { "ChartWindow", "Count", [](ReportTexts& t) -> std::string& { return t.chart.count; } },
    { "ChartWindow", "Values", [](ReportTexts& t) -> std::string& { return t.chart.values; } },
    { "ChartWindow", "Mean", [](ReportTexts& t) -> std::string& { return t.chart.mean; } },
    { "ChartWindow", "MeanPlus3Sigma", [](ReportTexts& t) -> std::string& { return t.chart.meanPlus3Sigma; } },
    { "ChartWindow", "Maximum", [](ReportTexts& t) -> std::string& { return t.chart.maximum; } },
    { "ChartWindow", "TestTime", [](ReportTexts& t) -> std::string& { return t.chart.testTime; } },
    { "ChartWindow", "Outliers", [](ReportTexts& t) -> std::string& { return t.chart.outliers; } },
    { "ChartWindow", "NormalCurve", [](ReportTexts& t) -> std::string& { return t.chart.normalCurve; } },
    { "ChartWindow", "TooFewValues", [](ReportTexts& t) -> std::string& { return t.chart.tooFewValues; } },
    { "ChartWindow", "AllValuesEqual", [](ReportTexts& t) -> std::string& { return t.chart.allValuesEqual; } },
    { "ChartWindow", "NotFinite", [](ReportTexts& t) -> std::string& { return t.chart.notFinite; } },
});

} // namespace

// The span refers to the table itself and copies nothing. The table has static storage, so the
// span stays valid after the return, and callers can't change the entries through it.
std::span<const ReportTextKey> reportTextKeys()
{
    return kKeys;
}

// Calls the lookup once per table entry, in table order. The entries write to different members,
// so that order doesn't affect the result. The lookup must hold a callable: an empty std::function
// throws std::bad_function_call at the first entry.
ReportTexts reportTextsFrom(const ReportTextLookup& lookup)
{
    // Starts from the default texts, which is what makes a partial translation work: the loop
    // overwrites only what the lookup finds, and the rest stays as constructed here.
    ReportTexts texts;
    // Only a missing value keeps the default. A key that is present but empty yields an optional
    // holding an empty view, which counts as found and blanks the text. The view is copied into a
    // string before the next lookup, so it has to stay valid only until then, and the returned
    // texts don't depend on the lookup's storage. For example, if the lookup answers "Datum" for
    // Report and Date, key.text(texts) gives a reference to texts.date and the assignment replaces
    // it; if it answers nothing, texts.date isn't touched.
    for (const ReportTextKey& key : kKeys)
        if (const std::optional<std::string_view> text = lookup(key.section, key.key))
            key.text(texts) = std::string(*text);
    return texts;
}

} // namespace tarvik
