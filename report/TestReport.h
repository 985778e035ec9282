#pragma once
// The stop time measurement protocol: the test report of one measurement, laid out on A4
// pages with PdfWriter. Page 1 holds the header block (date, who measured, the machine, the
// safety device, the measuring device), then the table of values continues over as many
// pages as it needs, then the statistics, the safety distance (and the verdict against the
// mounted distance, when it is known) and the explanation after ISO 13855:2010, or the filled-in
// formula under ANSI B11.19; up to two pages of pictures follow.
//
// The layout knows nothing of windows: the main window and tarvik-cli fill the same input.
// All text is UTF-8 here and converted to Windows-1250 for the writer ("?" for characters the
// code page lacks).

#include "core/ChartDrawing.h"
#include "core/MakerContact.h"
#include "core/MeasurementResults.h"
#include "core/NumberFormat.h"
#include "core/Picture.h"
#include "core/RetestSchedule.h"
#include "core/SafetyDevice.h"
#include "core/TestDetails.h"
#include "report/PdfWriter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The moment the report was asked for; the same moment names the file.
struct ReportDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

// The fields of the measuring device's information the report prints.
struct ReportDeviceInfo {
    uint16_t standstillSpeed = 0;
    std::string serialNumber;
    int lastCalibrationDay = 0;
    int lastCalibrationMonth = 0;
    int lastCalibrationYear = 0;
    bool calibrated = false;
};

// The block the report ends with, for the tester (TestReportInput::userName, companyName) and,
// when named, the customer's representative to sign. It never splits across pages.
struct ReportSignOff {
    std::string customerRepresentative; // empty: no second line to sign on
    // The tester's signature, drawn inside kSignatureWidthMm x kSignatureHeightMm keeping its
    // aspect; a null picture gives a line to sign on.
    Picture signature;
};
inline constexpr int kSignatureWidthMm = 60;
inline constexpr int kSignatureHeightMm = 20;

// One of the four picture slots of the pictures dialog.
struct ReportPictureSlot {
    Picture picture; // 640 x 480 once loaded; empty when no picture was loaded
    std::string note;
    bool include = false;
};

struct TestReportInput {
    ReportDateTime now;
    std::string companyName; // settings
    std::string userName;
    // The main window's texts for the measured machine and the selected safety device.
    std::string machineId;
    std::string note;
    std::string safetyDeviceText;
    std::string deviceParamsText;
    ReportDeviceInfo device;
    // The series as printed, in milliseconds; the statistics are computed from it.
    std::vector<double> values;
    // The selected device with the parameters the results display uses: the safety distance is
    // computed from the printed values with these, so it can never belong to another series.
    SafetyDeviceSetup safetyDevice;
    // The measurement's results for these values, as the window shows them; computed from the
    // values with the same rule when absent (an input made by hand).
    std::optional<MeasurementResults> results;
    // The distance at which the safety device is mounted, when it was measured: the report
    // then prints the verdict.
    std::optional<double> mountedDistanceMm;
    std::array<ReportPictureSlot, 4> pictures;
    // The values were opened from a file whose checksum no longer fits them: the report says so
    // under the values' heading.
    bool valuesAlteredAfterSave = false;
    // A page with both stop-time charts after the values and before the pictures; off, the
    // report is what it always was.
    bool chartPage = false;
    // Why the test was made and on which safety device of the machine (core/TestDetails.h):
    // rows under the machine ID when given.
    TestReason reason = TestReason::NotGiven;
    std::string reasonText; // what "other" means
    std::string position;
    // The day the values were measured: "Next test due" under the verdict is that day plus
    // retestIntervalMonths (from the report's day when the test day is unknown or later).
    // Without an interval there is no such line.
    std::optional<CalendarDate> testDate;
    std::optional<int> retestIntervalMonths;
    // The block the report ends with; none in an input made by hand.
    std::optional<ReportSignOff> signOff;
    // The locale (a QLocale name, "de_DE") the next due date and the sign-off's date are written in.
    std::string dateLocale = "en_GB";
    // Printed after "Tarvik device, Manufacturer: Orsa Milvane, ".
    std::string makerWebAddress = std::string(kDefaultMakerWebHost);
    NumberLocale locale;
};

// Every fixed text the report prints, English by default; a caller may hand translations.
struct ReportTexts {
    std::string title = "Stop time measurement protocol";
    std::string date = "Date:";
    std::string time = "Time:";
    std::string company = "Company:";
    std::string measuredBy = "Measured by:";
    std::string machineId = "Machine ID:";
    std::string note = "Note:";
    std::string safetyDevice = "Safety Device:";
    std::string deviceParams = "Device params:";
    std::string standstillSpeed = "Standstill Speed:";
    std::string deviceId = "Device ID:";
    std::string deviceIdValue = "Tarvik device, Manufacturer: Orsa Milvane, ";
    std::string deviceSn = "Device SN:";
    std::string lastCalibration = "Last Calibration:";
    std::string notCalibrated = "Device should be calibrated!";
    // In place of the instrument's rows when no instrument gave them.
    std::string instrument = "Instrument:";
    std::string instrumentNotRecorded = "not recorded";
    std::string measuredValues = "Measured Values";
    std::string valuesAltered = "Warning: these values were changed after the project file was saved!";
    std::string columnHeader = "                   #                     Result [ms]";
    std::string meanTime = "Mean time:             ";
    std::string maximumTime = "Maximum time:          ";
    std::string plus3Sigma = "+3 standard deviation: ";
    std::string noTimeValue = "-- --- ms";
    std::string safetyDistance = "Safety Distance: ";
    std::string noSafetyDistance = "-- --- mm / -- --- Inch";
    std::string checkMinimum = "Check the minimum safety distance!";
    std::string isoHeading = "ISO 13855:2010";
    std::string isoSubheading = "How to calculate the overall system stopping performance";
    std::array<std::string, 6> isoText = {
        "One measurement is not sufficient for calculating the minimum distance. At least 10 measurements are",
        "required.",
        "A statistical way of covering 99.7% of all individuals in a normally distributed population is to calculate "
        "the",
        "mean value +-3 standard deviations.",
        "The highest measured value or the mean plus three standard deviations, whichever is the greater, should be",
        "used in the calculation of the minimum distance.",
    };
    // The verdict, under the safety distance, when a mounted distance is known. %1 is the
    // standard's name. The page's code page has no "≥", and the writer drops parentheses.
    std::string verdictHeading = "Verdict after %1:";
    VerdictTexts verdict { .pass = "PASS: mounted %1 mm >= required %2 mm, margin %3 mm",
        .fail = "FAIL: mounted %1 mm < required %2 mm, %3 mm too close" };
    // In place of the ISO explanation under ANSI. The formula's lines get their numbers.
    std::string ansiSubheading = "How the safety distance is calculated";
    std::string ansiFormula = "Ds = K x [T + Tr + Tbm] + Dpf, with the hand speed constant K = 63 in/s";
    std::string ansiStoppingTime
        = "T   = %1 ms: stopping time, the greater of mean + 3 standard deviations and maximum";
    std::string ansiResponseTime = "Tr  = %1 ms: response time of the safety device";
    std::string ansiBrakeMonitor = "Tbm = %1 ms: brake monitor allowance";
    std::string ansiNoBrakeMonitor = "Tbm = %1 ms: no brake monitor, 20 % of T";
    std::string ansiPenetration = "Dpf = %1 in: depth penetration factor";
    std::string ansiResult = "Ds  = 63 in/s x [%1 s + %2 s + %3 s] + %4 in = %5 in = %6 mm";
    std::string ansiTooFewValues = "At least 10 measurements are required.";
    // The test's details under the machine ID; %1 of reasonOther is what the tester typed.
    std::string position = "Position:";
    std::string reason = "Reason for test:";
    std::string reasonFirstUse = "First use";
    std::string reasonPeriodic = "Periodic test";
    std::string reasonAfterRepair = "After a repair";
    std::string reasonAfterChange = "After a change to the machine";
    std::string reasonOther = "Other: %1";
    // Under the verdict; %1 the date.
    std::string nextTestDue = "Next test due: %1";
    // The sign-off block.
    std::string signOffHeading = "Sign-off";
    std::string tester = "Tester:";
    std::string signOffDate = "Date:";
    std::string testerSignature = "Signature of the tester";
    std::string customerSignature = "Customer's representative:";
    // The chart page's title and the words on its charts.
    std::string chartTitle = "Stop-Time Chart";
    ChartTexts chart;
    // "Generating images n/6..." is this text + n + "/6...".
    std::string generatingImages = "Generating images ";
};

// Told the status text before each picture is written ("Generating images 1/6...").
using ReportProgress = std::function<void(const std::string& status)>;

// The safety distance the report prints: from 10 values on, the formula of the kind with the
// greater of mean + 3 sigma and maximum; nothing below 10 values, when a parameter is not
// a number, or when the statistics or the distance overflowed.
std::optional<double> reportSafetyDistance(const TestReportInput& input);

// The results the report prints: the input's own, or those of its values.
MeasurementResults reportResults(const TestReportInput& input);

// Lays out the whole report into pdf, from startCreating to finishCreating; the caller saves
// it (PdfWriter::saveToFile).
void writeTestReport(
    PdfWriter& pdf, const TestReportInput& input, const ReportTexts& texts = {}, const ReportProgress& progress = {});

// The text of a reason ("After a repair", "Other: <text>"); empty for NotGiven.
std::string reasonText(TestReason reason, const std::string& otherText, const ReportTexts& texts);

// The left edge in millimetres that centres a line of `characters` characters in 14-point
// Courier (0.6 em each) on the 210 mm page, to the nearest millimetre.
int centredNoteX(size_t characters);

// The proposed file name of a report made at that moment for that machine:
// Report_YYYYMMDD_HHMM_<machine>.pdf, or Report_YYYYMMDD_HHMM.pdf without a machine ID.
std::string proposedReportName(const ReportDateTime& now, std::string_view machineId);

// `text` made usable as (part of) a file name on Windows and Linux: <>:"/\|?* and control
// characters become "_", trailing dots and blanks and leading blanks go, and a name Windows
// keeps for a device (CON, NUL, COM1, LPT1, ...) gets a "_" in front. Empty stays empty.
std::string fileNameSafe(std::string_view text);

// Whether an instrument gave the measurement's device information; a project made from
// imported values or by a script has none (no serial number, speed or calibration date).
bool instrumentRecorded(const ReportDeviceInfo& device);

} // namespace tarvik
