#include "TestReport.h"

#include "core/DistanceRounding.h"
#include "core/MeasurementResults.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/StopTimeSeries.h"
#include "core/TextPattern.h"
#include "core/Units.h"
#include "report/ReportChartPage.h"
#include "report/ReportLanguage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;

// Font indices of the writer.
constexpr int kBold = 2;     // Helvetica-Bold
constexpr int kMono = 5;     // Courier
constexpr int kMonoBold = 6; // Courier-Bold

constexpr int kLabelX = 15;
constexpr int kValueX = 50;
constexpr int kTopOfFollowingPage = 277;

// The values table is as wide as its rule: 85 Courier characters at 10 pt.
constexpr size_t kValueLineCharacters = 85;

// Filled with blanks on the left; a longer text is kept whole.
std::string rightAligned(const std::string& text, size_t width)
{
    if (text.size() >= width)
        return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string twoDigits(int value)
{
    return formatInteger(value, 2, 2);
}

// Courier advances 0.6 em for every character; the pages' text stays between these edges.
constexpr double kCourierAdvanceEm = 0.6;
constexpr double kRightMarginX = 195;

// A line is set no smaller than this to fit; at 5 points 165 characters fit on a line.
constexpr int kSmallestFittedSize = 5;

// How many Courier characters of `size` points fit between x and the right margin.
size_t courierCharactersBetween(double x, double rightX, int size)
{
    return static_cast<size_t>((rightX - x) * kPointsPerMillimetre / (kCourierAdvanceEm * size));
}

// The text cut into lines of at most `width` characters, at blanks where there are any; a word
// longer than a line is cut inside. A text that fits stays one line, exactly as it is.
std::vector<std::string> wrapped(const std::string& text, size_t width)
{
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (rest.size() > width) {
        size_t cut = rest.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) {
            lines.emplace_back(rest.substr(0, width));
            rest.remove_prefix(width);
            continue;
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    if (!rest.empty() || lines.empty())
        lines.emplace_back(rest);
    return lines;
}

// Writes UTF-8 text through the writer's code page. Control characters (a tab, a line break)
// would reach readers as raw bytes that show as nothing or as boxes: they print as blanks.
class ReportPage {
public:
    explicit ReportPage(PdfWriter& pdf)
        : m_pdf(pdf)
    {
    }

    void text(int x, int y, int font, int size, const std::string& utf8)
    {
        m_pdf.textXY(x, y, font, size, printableCp1250(utf8));
    }
    // A Courier line that would run past the right margin is set smaller until it fits, down
    // to kSmallestFittedSize points: a wide number never runs off the page.
    void fittedMonoText(int x, int y, int font, int size, const std::string& utf8)
    {
        const std::string text = printableCp1250(utf8);
        while (size > kSmallestFittedSize && text.size() > courierCharactersBetween(x, kRightMarginX, size))
            --size;
        m_pdf.textXY(x, y, font, size, text);
    }
    void newPage() { m_pdf.addPage(kPageWidth, kPageHeight); }
    PdfWriter& pdf() { return m_pdf; }

private:
    PdfWriter& m_pdf;
};

// Where the next line of the header and the values table goes; past the bottom margin it
// continues on a new page.
class PageCursor {
public:
    PageCursor(ReportPage& page, int y)
        : m_page(page)
        , m_y(y)
    {
    }

    int y() const { return m_y; }
    void down(int millimetres)
    {
        m_y -= millimetres;
        if (m_y <= 20) {
            m_page.newPage();
            m_y = kTopOfFollowingPage;
        }
    }

private:
    ReportPage& m_page;
    int m_y;
};

void writeHeaderBlock(ReportPage& page, PageCursor& at, const TestReportInput& in, const ReportTexts& t)
{
    constexpr int kRowStep = 6;
    constexpr int kWrappedLineStep = 5;
    page.text(kValueX, 270, kBold, 18, t.title);
    const size_t valueWidth = courierCharactersBetween(kValueX, kRightMarginX, 10);
    // A value too long for the line goes on under itself; the rows below move down with it.
    const auto row = [&](const std::string& label, const std::string& value, int gapAfter) {
        page.text(kLabelX, at.y(), kBold, 10, label);
        const std::vector<std::string> lines = wrapped(printableCp1250(value), valueWidth);
        for (size_t line = 0; line < lines.size(); ++line) {
            if (line > 0)
                at.down(kWrappedLineStep);
            page.pdf().textXY(kValueX, at.y(), kMono, 10, lines[line]);
        }
        at.down(gapAfter);
    };
    const ReportDateTime& now = in.now;
    row(t.date, twoDigits(now.day) + "." + twoDigits(now.month) + "." + twoDigits(now.year), kRowStep);
    row(t.time, twoDigits(now.hour) + ":" + twoDigits(now.minute), kRowStep);
    row(t.company, in.companyName, kRowStep);
    row(t.measuredBy, in.userName, 10);
    row(t.machineId, in.machineId, kRowStep);
    if (!in.position.empty())
        row(t.position, in.position, kRowStep);
    if (in.reason != TestReason::NotGiven)
        row(t.reason, reasonText(in.reason, in.reasonText, t), kRowStep);
    row(t.note, in.note, kRowStep);
    row(t.safetyDevice, in.safetyDeviceText, kRowStep);
    row(t.deviceParams, in.deviceParamsText, 10);
    const ReportDeviceInfo& device = in.device;
    if (!instrumentRecorded(device)) {
        // Values imported or made by a script: no instrument said what it is, and no zero date
        // or calibration warning pretends otherwise.
        // The rows of the instrument keep their room, so the page below stays where it is.
        row(t.instrument, t.instrumentNotRecorded, 4 * kRowStep);
    } else {
        row(t.standstillSpeed, std::to_string(device.standstillSpeed) + " mm/s", kRowStep);
        row(t.deviceId, t.deviceIdValue + in.makerWebAddress, kRowStep);
        row(t.deviceSn, device.serialNumber, kRowStep);
        row(t.lastCalibration,
            std::to_string(device.lastCalibrationDay) + "/" + std::to_string(device.lastCalibrationMonth) + "/"
                + std::to_string(device.lastCalibrationYear),
            kRowStep);
        if (!device.calibrated)
            page.text(kValueX, at.y(), kMonoBold, 12, t.notCalibrated);
    }
    at.down(15);
    page.text(70, at.y(), kMonoBold, 18, t.measuredValues);
    if (in.valuesAlteredAfterSave) {
        at.down(7);
        page.fittedMonoText(kLabelX, at.y(), kMonoBold, 10, t.valuesAltered);
        at.down(8);
    } else {
        at.down(15);
    }
    page.text(kLabelX, at.y(), kMonoBold, 10, t.columnHeader);
    at.down(kRowStep);
    page.text(kLabelX, at.y(), kMono, 10, std::string(85, '-'));
    at.down(kRowStep);
}

// One row per value. A value too long for its
// column is never cut: it runs on to the right margin and, past it, onto further lines.
void writeValuesTable(ReportPage& page, PageCursor& at, const TestReportInput& in)
{
    constexpr int kLineStep = 5;
    for (size_t i = 0; i < in.values.size(); ++i) {
        const std::string lead = std::string(11, ' ') + rightAligned(std::to_string(i + 1), 10) + std::string(15, ' ');
        const std::string valueText = formatNumber(in.values[i], 5, 1, in.locale);
        std::string_view value = valueText;
        std::string line = lead + rightAligned(std::string(value.substr(0, kValueLineCharacters - lead.size())), 15);
        value.remove_prefix(std::min(value.size(), kValueLineCharacters - lead.size()));
        page.text(kLabelX, at.y(), kMono, 10, line);
        at.down(kLineStep);
        while (!value.empty()) {
            const size_t piece = std::min(value.size(), kValueLineCharacters - lead.size());
            page.text(kLabelX, at.y(), kMono, 10, std::string(lead.size(), ' ') + std::string(value.substr(0, piece)));
            value.remove_prefix(piece);
            at.down(kLineStep);
        }
    }
}

// The ANSI formula with the numbers of this measurement filled in.
int writeAnsiExplanation(
    ReportPage& page, const TestReportInput& in, const ReportTexts& t, const MeasurementResults& results, int y)
{
    page.text(kLabelX, y - 15, kMonoBold, 8, standardName(results.standard));
    page.text(kLabelX, y - 20, kMonoBold, 8, t.ansiSubheading);
    std::vector<std::string> lines { t.ansiFormula };
    if (const std::optional<AnsiDistanceTerms>& terms = results.ansiTerms) {
        const auto ms = [&](double value) { return formatNumber(value, 0, 1, in.locale); };
        const auto seconds = [&](double valueMs) { return formatNumber(valueMs / 1000, 0, 4, in.locale); };
        const auto inches = [&](double value) { return formatNumber(value, 0, 2, in.locale); };
        lines.push_back(fillPattern(t.ansiStoppingTime, { ms(terms->stoppingTimeMs) }));
        lines.push_back(fillPattern(t.ansiResponseTime, { ms(terms->responseTimeMs) }));
        lines.push_back(fillPattern(in.safetyDevice.ansi.brakeMonitor ? t.ansiBrakeMonitor : t.ansiNoBrakeMonitor,
            { ms(terms->brakeMonitorMs) }));
        lines.push_back(fillPattern(t.ansiPenetration, { inches(terms->penetrationInches) }));
        lines.push_back(fillPattern(t.ansiResult,
            { seconds(terms->stoppingTimeMs), seconds(terms->responseTimeMs), seconds(terms->brakeMonitorMs),
                inches(terms->penetrationInches), inches(roundUpInchHundredths(terms->distanceInches)),
                formatNumber(roundUpMillimetres(results.distanceMm), 0, 0, in.locale) }));
    } else if (results.distanceState == SafetyDistanceState::TooFewValues) {
        lines.push_back(t.ansiTooFewValues);
    }
    for (size_t line = 0; line < lines.size(); ++line)
        page.fittedMonoText(kLabelX, y - 25 - 5 * static_cast<int>(line), kMono, 8, lines[line]);
    return y - 25 - 5 * static_cast<int>(lines.size() - 1);
}

// The day the next test is due, when the input has an interval.
std::optional<CalendarDate> nextTestDue(const TestReportInput& in)
{
    if (!in.retestIntervalMonths)
        return std::nullopt;
    const CalendarDate today { in.now.year, in.now.month, in.now.day };
    const CalendarDate tested = in.testDate && isValid(*in.testDate) ? *in.testDate : today;
    return retestStatus(tested, today, { *in.retestIntervalMonths, 0 }).nextDue;
}

// Returns the height of the lowest line it wrote.
int writeSummary(ReportPage& page, const TestReportInput& in, const ReportTexts& t, int y)
{
    const std::optional<CalendarDate> nextDue = nextTestDue(in);
    constexpr int kNextDueStep = 9; // clear of the larger line under it
    if (y <= 50 + (nextDue ? kNextDueStep : 0)) {
        page.newPage();
        y = kTopOfFollowingPage;
    }
    page.text(kLabelX, y, kMono, 10, std::string(85, '-'));

    std::string mean = t.noTimeValue;
    std::string maximum = t.noTimeValue;
    std::string plus3Sigma = t.noTimeValue;
    // A statistic that overflowed prints as the placeholder, never as "INF".
    const auto timeText
        = [&](double ms) { return std::isfinite(ms) ? formatNumber(ms, 5, 0, in.locale) + " ms" : t.noTimeValue; };
    const MeasurementResults results = reportResults(in);
    if (results.statistics) {
        mean = timeText(results.statistics->mean);
        maximum = timeText(results.statistics->maximum);
        plus3Sigma = timeText(results.statistics->meanPlus3Sigma);
    }
    page.fittedMonoText(kLabelX, y - 10, kMonoBold, 10, t.meanTime + mean);
    page.fittedMonoText(kLabelX, y - 15, kMonoBold, 10, t.maximumTime + maximum);
    page.fittedMonoText(kLabelX, y - 20, kMonoBold, 10, t.plus3Sigma + plus3Sigma);

    std::string distance = t.noSafetyDistance;
    if (results.hasDistance()) {
        // Rounded up: mounting at the printed number is never too close.
        const std::string mm = formatNumber(roundUpMillimetres(results.distanceMm), 5, 0, in.locale) + " mm";
        const std::string inches = formatNumber(roundUpInches(results.distanceInches), 5, 1, in.locale) + " Inch";
        // The unit the standard's formula gives comes first.
        distance = descriptorOf(results.standard).unit == LengthUnit::Inch ? inches + " / " + mm : mm + " / " + inches;
    }
    page.fittedMonoText(kLabelX, y - 30, kMonoBold, 14, t.safetyDistance + distance);

    y -= 35;
    if (results.verdict) {
        page.text(kLabelX, y - 2, kBold, 10, fillPattern(t.verdictHeading, { standardName(results.standard) }));
        page.fittedMonoText(kLabelX, y - 8, kMonoBold, 12, verdictText(*results.verdict, t.verdict, in.locale));
        y -= 14;
    }
    if (nextDue) {
        page.text(kLabelX, y - 2, kBold, 10, fillPattern(t.nextTestDue, { localeDateText(*nextDue, in.dateLocale) }));
        y -= kNextDueStep;
    }
    page.text(kLabelX, y, kMonoBold, 14, t.checkMinimum);
    if (y <= 70) {
        page.newPage();
        y = kTopOfFollowingPage;
    }
    if (descriptorOf(results.standard).explanation == DistanceExplanation::FormulaTerms)
        return writeAnsiExplanation(page, in, t, results, y);
    page.text(kLabelX, y - 15, kMonoBold, 8, t.isoHeading);
    page.text(kLabelX, y - 20, kMonoBold, 8, t.isoSubheading);
    for (size_t line = 0; line < t.isoText.size(); ++line)
        page.text(kLabelX, y - 25 - 5 * static_cast<int>(line), kMono, 8, t.isoText[line]);
    return y - 25 - 5 * static_cast<int>(t.isoText.size() - 1);
}

// The sign-off's rows, the signature area and the lines under it, from its top down.
constexpr int kSignOffHeight = 58;
constexpr int kSignOffGapAbove = 10;
constexpr int kBottomMargin = 15;
constexpr int kCustomerColumnX = 115;
constexpr int kSignatureLineLength = 80;

// The sign-off block, whole: under `lowestY` when it fits above the bottom margin, else at the
// top of a new page.
void writeSignOff(ReportPage& page, const TestReportInput& in, const ReportTexts& t, std::optional<int> lowestY)
{
    const ReportSignOff& signOff = *in.signOff;
    int top = lowestY ? *lowestY - kSignOffGapAbove : 0;
    if (!lowestY || top - kSignOffHeight < kBottomMargin) {
        page.newPage();
        top = kTopOfFollowingPage;
    }
    page.text(kLabelX, top, kBold, 12, t.signOffHeading);
    const CalendarDate today { in.now.year, in.now.month, in.now.day };
    const struct {
        const std::string& label;
        std::string value;
    } rows[] = {
        { t.tester, in.userName },
        { t.company, in.companyName },
        { t.signOffDate, localeDateText(today, in.dateLocale) },
    };
    const size_t valueWidth = courierCharactersBetween(kValueX, kRightMarginX, 10);
    int y = top - 8;
    for (const auto& row : rows) {
        page.text(kLabelX, y, kBold, 10, row.label);
        // Each text has its room in the project file; a longer one from elsewhere is cut here,
        // so that the block keeps its height.
        page.pdf().textXY(kValueX, y, kMono, 10, printableCp1250(row.value).substr(0, valueWidth));
        y -= 6;
    }
    // The signature stands on its line, as large as fits the fixed box.
    const int lineY = top - 48;
    const Picture& signature = signOff.signature;
    if (!signature.isNull()) {
        int width = kSignatureWidthMm;
        int height = static_cast<int>(std::lround(
            static_cast<double>(kSignatureWidthMm) * signature.height / static_cast<double>(signature.width)));
        if (height > kSignatureHeightMm) {
            height = kSignatureHeightMm;
            width = static_cast<int>(std::lround(
                static_cast<double>(kSignatureHeightMm) * signature.width / static_cast<double>(signature.height)));
        }
        page.pdf().image(signature, kLabelX, lineY + 1, std::max(width, 1), std::max(height, 1));
    }
    page.pdf().line(kLabelX, lineY, kLabelX + kSignatureLineLength, lineY, 1, 0, 0);
    page.text(kLabelX, lineY - 5, kMono, 8, t.testerSignature);
    if (!signOff.customerRepresentative.empty()) {
        page.pdf().line(kCustomerColumnX, lineY, kCustomerColumnX + kSignatureLineLength, lineY, 1, 0, 0);
        page.text(kCustomerColumnX, lineY - 5, kMono, 8, t.customerSignature);
        page.text(kCustomerColumnX, lineY - 9, kMono, 8, signOff.customerRepresentative);
    }
}

// Two slots per page: the first at the top, the second below it.
// Returns whether it wrote the page.
bool writePicturePage(
    ReportPage& page, const TestReportInput& in, const ReportTexts& t, size_t first, const ReportProgress& progress)
{
    const ReportPictureSlot& upper = in.pictures[first];
    const ReportPictureSlot& lower = in.pictures[first + 1];
    if (!upper.include && !lower.include)
        return false;
    page.newPage();
    const struct {
        const ReportPictureSlot& slot;
        int pictureY;
        int noteY;
    } places[] = { { upper, 180, 159 }, { lower, 30, 20 } };
    for (size_t i = 0; i < 2; ++i) {
        const auto& place = places[i];
        if (!place.slot.include)
            continue;
        if (progress)
            progress(t.generatingImages + std::to_string(first + i + 1) + "/6...");
        // A slot that never received a picture has nothing to draw: an image of no pixels
        // is invalid and viewers complain about it. Its note still prints.
        if (!place.slot.picture.isNull())
            page.pdf().image(place.slot.picture, 35, place.pictureY, 140, 105);
        // Centred, and within the margins: a long note goes on under itself.
        const std::vector<std::string> lines
            = wrapped(printableCp1250(place.slot.note), courierCharactersBetween(kLabelX, kRightMarginX, 14));
        for (size_t line = 0; line < lines.size(); ++line)
            page.pdf().textXY(
                centredNoteX(lines[line].size()), place.noteY - 6 * static_cast<int>(line), kMono, 14, lines[line]);
    }
    return true;
}

} // namespace

std::string reasonText(TestReason reason, const std::string& otherText, const ReportTexts& texts)
{
    // The one table of reason -> text; NotGiven has none.
    static constexpr struct {
        TestReason reason;
        std::string ReportTexts::*text;
    } kReasonTexts[] = {
        { TestReason::FirstUse, &ReportTexts::reasonFirstUse },
        { TestReason::Periodic, &ReportTexts::reasonPeriodic },
        { TestReason::AfterRepair, &ReportTexts::reasonAfterRepair },
        { TestReason::AfterChange, &ReportTexts::reasonAfterChange },
        { TestReason::Other, &ReportTexts::reasonOther },
    };
    for (const auto& entry : kReasonTexts)
        if (entry.reason == reason)
            return fillPattern(texts.*entry.text, { otherText });
    return {};
}

bool instrumentRecorded(const ReportDeviceInfo& device)
{
    return !device.serialNumber.empty() || device.standstillSpeed != 0 || device.lastCalibrationYear != 0
        || device.lastCalibrationMonth != 0 || device.lastCalibrationDay != 0;
}

std::string fileNameSafe(std::string_view text)
{
    std::string safe;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Windows refuses these and the control characters; "/" separates folders everywhere.
        const bool refused
            = byte < 0x20 || byte == 0x7F || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        safe.push_back(refused ? '_' : c);
    }
    // Windows drops trailing dots and blanks, and leading blanks confuse everyone.
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    while (!safe.empty() && safe.front() == ' ')
        safe.erase(safe.begin());
    // Names Windows keeps for devices, also with an extension ("CON.txt", "com1").
    const std::string stem = safe.substr(0, safe.find('.'));
    std::string upper;
    for (const char c : stem)
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    static constexpr std::string_view kReserved[]
        = { "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1",
              "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    for (const std::string_view reserved : kReserved) {
        if (upper == reserved)
            return "_" + safe;
    }
    return safe;
}

int centredNoteX(size_t characters)
{
    // (210 mm - n * 0.6 * 14 pt) / 2, to the nearest millimetre.
    const double width = static_cast<double>(characters) * kCourierAdvanceEm * 14 / kPointsPerMillimetre;
    return static_cast<int>(std::lround((kPageWidth - width) / 2));
}

std::string proposedReportName(const ReportDateTime& now, std::string_view machineId)
{
    std::string name = "Report_" + twoDigits(now.year) + twoDigits(now.month) + twoDigits(now.day) + "_"
        + twoDigits(now.hour) + twoDigits(now.minute);
    const std::string machine = fileNameSafe(machineId);
    if (!machine.empty())
        name += "_" + machine;
    return name + ".pdf";
}

MeasurementResults reportResults(const TestReportInput& input)
{
    if (input.results)
        return *input.results;
    return computeMeasurementResults(input.values, input.safetyDevice, input.mountedDistanceMm);
}

std::optional<double> reportSafetyDistance(const TestReportInput& input)
{
    const MeasurementResults results = reportResults(input);
    return results.hasDistance() ? std::optional<double>(results.distanceMm) : std::nullopt;
}

void writeTestReport(
    PdfWriter& pdf, const TestReportInput& input, const ReportTexts& texts, const ReportProgress& progress)
{
    pdf.startCreating();
    pdf.setAuthor("Orsa Milvane");
    pdf.setProducer("OrsaM Pdf export library (uPdf)");
    pdf.setCreator("Tarvik " TARVIK_VERSION);
    pdf.setTitle("Stopping-time test report");
    pdf.setSubject(input.machineId);

    ReportPage page(pdf);
    page.newPage();
    PageCursor at(page, 255);
    writeHeaderBlock(page, at, input, texts);
    writeValuesTable(page, at, input);
    // The sign-off goes under the summary when nothing follows it, else on a page of its own.
    std::optional<int> lowestY = writeSummary(page, input, texts, at.y());
    if (input.chartPage) {
        writeChartPage(pdf, input.values, texts.chartTitle, texts.chart, input.locale);
        lowestY.reset();
    }
    for (const size_t first : { size_t { 0 }, size_t { 2 } })
        if (writePicturePage(page, input, texts, first, progress))
            lowestY.reset();
    if (input.signOff)
        writeSignOff(page, input, texts, lowestY);
    pdf.finishCreating();
}

} // namespace tarvik
