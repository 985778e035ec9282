#include "report/TestReport.h"

#include "PdfTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

using test::pageContent;
using test::pageCount;
using test::textAt;

TestReportInput sampleInput(size_t valueCount)
{
    TestReportInput in;
    in.now = { 2019, 7, 10, 15, 7 };
    in.companyName = "Acme";
    in.userName = "Jana";
    in.machineId = "Press 4";
    in.note = "Line B";
    in.safetyDeviceText = "Vertical Light Curtain";
    in.deviceParamsText = "d=14 mm";
    in.device = { 781, "0A1B2C3D4E5F60", 5, 3, 2019, true };
    for (size_t i = 0; i < valueCount; ++i)
        in.values.push_back(100 + static_cast<double>(i % 7));
    return in;
}

std::string report(const TestReportInput& in, std::vector<std::string>* statuses = nullptr)
{
    PdfWriter pdf;
    writeTestReport(pdf, in, {}, [statuses](const std::string& s) {
        if (statuses)
            statuses->push_back(s);
    });
    return pdf.bytes();
}

TEST(TestReport, HeaderBlock)
{
    const std::string page = pageContent(report(sampleInput(3)), 0);
    EXPECT_EQ(textAt(page, 50, 270), "Stop time measurement protocol");
    EXPECT_NE(page.find("/F2 18 Tf\r\n142 765 Td"), std::string::npos);
    const struct {
        int y;
        const char* label;
        const char* value;
    } rows[] = {
        { 255, "Date:", "10.07.2019" },
        { 249, "Time:", "15:07" },
        { 243, "Company:", "Acme" },
        { 237, "Measured by:", "Jana" },
        { 227, "Machine ID:", "Press 4" },
        { 221, "Note:", "Line B" },
        { 215, "Safety Device:", "Vertical Light Curtain" },
        { 209, "Device params:", "d=14 mm" },
        { 199, "Standstill Speed:", "781 mm/s" },
        { 193, "Device ID:", "Tarvik device, Manufacturer: Orsa Milvane, www.tarvik.example" },
        { 187, "Device SN:", "0A1B2C3D4E5F60" },
        { 181, "Last Calibration:", "5/3/2019" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(textAt(page, 15, row.y), row.label);
        EXPECT_EQ(textAt(page, 50, row.y), row.value);
    }
    EXPECT_EQ(textAt(page, 50, 175), "<none>"); // calibrated: no warning
    EXPECT_EQ(textAt(page, 70, 160), "Measured Values");
    EXPECT_EQ(textAt(page, 15, 145), "                   #                     Result [ms]");
    EXPECT_EQ(textAt(page, 15, 139), std::string(85, '-'));
    EXPECT_EQ(textAt(page, 15, 133), std::string(11 + 9, ' ') + "1" + std::string(15, ' ') + "          100.0");
}

TEST(TestReport, NoInstrumentRecorded)
{
    // Values imported or made by a script: no zero date and no calibration warning.
    TestReportInput in = sampleInput(0);
    in.device = {};
    const std::string page = pageContent(report(in), 0);
    EXPECT_EQ(textAt(page, 15, 199), "Instrument:");
    EXPECT_EQ(textAt(page, 50, 199), "not recorded");
    for (const int y : { 193, 187, 181, 175 }) {
        SCOPED_TRACE(y);
        EXPECT_EQ(textAt(page, 15, y), "<none>");
        EXPECT_EQ(textAt(page, 50, y), "<none>");
    }
    EXPECT_EQ(page.find("0/0/0"), std::string::npos);
    EXPECT_EQ(page.find("calibrated"), std::string::npos);
    EXPECT_EQ(textAt(page, 70, 160), "Measured Values");
}

TEST(TestReport, UncalibratedInstrumentIsWarnedAbout)
{
    TestReportInput in = sampleInput(0);
    in.device.calibrated = false;
    const std::string page = pageContent(report(in), 0);
    EXPECT_EQ(textAt(page, 50, 187), "0A1B2C3D4E5F60");
    EXPECT_EQ(textAt(page, 50, 175), "Device should be calibrated!");
    EXPECT_NE(page.find("/F6 12 Tf\r\n142 496 Td\r\n(Device should"), std::string::npos);
}

TEST(TestReport, NoValuesPutsSummaryAndIsoTextOnPageOne)
{
    const std::string pdf = report(sampleInput(0));
    EXPECT_EQ(pageCount(pdf), 1u);
    const std::string page = pageContent(pdf, 0);
    EXPECT_EQ(textAt(page, 15, 133), std::string(85, '-'));
    EXPECT_EQ(textAt(page, 15, 123), "Mean time:             -- --- ms");
    EXPECT_EQ(textAt(page, 15, 118), "Maximum time:          -- --- ms");
    EXPECT_EQ(textAt(page, 15, 113), "+3 standard deviation: -- --- ms");
    EXPECT_EQ(textAt(page, 15, 103), "Safety Distance: -- --- mm / -- --- Inch");
    EXPECT_EQ(textAt(page, 15, 98), "Check the minimum safety distance!");
    EXPECT_EQ(textAt(page, 15, 83), "ISO 13855:2010");
    EXPECT_EQ(textAt(page, 15, 48), "used in the calculation of the minimum distance.");
}

// Rows go down 5 mm from y = 133; at y <= 20 a page begins at 277. The summary needs y > 50.
TEST(TestReport, PageBreaks)
{
    const struct {
        size_t values;
        size_t pages;
        int summaryPage;
        int summaryY;
    } cases[] = {
        { 0, 1, 0, 133 },
        { 9, 2, 0, 88 }, // the explanation needs y > 70 after the summary: page 2
        { 21, 2, 1, 277 },
        { 22, 2, 1, 277 },
        { 23, 2, 1, 277 },
        { 24, 2, 1, 272 },
        { 23 + 52, 3, 2, 277 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.values) + " values");
        const std::string pdf = report(sampleInput(c.values));
        EXPECT_EQ(pageCount(pdf), c.pages);
        const std::string content = pageContent(pdf, c.summaryPage);
        EXPECT_EQ(textAt(content, 15, c.summaryY), std::string(85, '-'));
        EXPECT_EQ(textAt(content, 15, c.summaryY - 10).substr(0, 10), "Mean time:");
    }
    // The 23rd value is the last row of page 1, the 24th the first of page 2.
    const std::string pdf = report(sampleInput(24));
    EXPECT_EQ(textAt(pageContent(pdf, 0), 15, 23).substr(0, 23), std::string(11 + 8, ' ') + "23  ");
    EXPECT_EQ(textAt(pageContent(pdf, 1), 15, 277).substr(0, 23), std::string(11 + 8, ' ') + "24  ");
}

// A value beyond 15 digits prints in the marked scientific form; every value stays in its row.
TEST(TestReport, LargeValuesPrintInFullOrScientific)
{
    TestReportInput in = sampleInput(0);
    in.values = { 1e15, 1e308, 999'999'999'999'999.9, 7 };
    const std::string page = pageContent(report(in), 0);
    const auto row = [](int number, const std::string& value) {
        return std::string(11, ' ') + std::string(9, ' ') + std::to_string(number) + std::string(15, ' ')
            + std::string(value.size() < 15 ? 15 - value.size() : 0, ' ') + value;
    };
    EXPECT_EQ(textAt(page, 15, 133), row(1, "1E+15"));
    EXPECT_EQ(textAt(page, 15, 128), row(2, "1E+308"));
    EXPECT_EQ(textAt(page, 15, 123), row(3, "999,999,999,999,999.9"));
    EXPECT_EQ(textAt(page, 15, 118), row(4, "7.0"));
}

// The report prints the results it is given (the window's), not a computation of its own.
TEST(TestReport, PrintsTheResultsItIsGiven)
{
    TestReportInput in = sampleInput(12);
    MeasurementResults given = computeMeasurementResults(in.values, in.safetyDevice);
    ASSERT_TRUE(given.hasDistance());
    given.distanceMm = 1234;
    given.distanceInches = 1234 / 25.4;
    in.results = given;
    EXPECT_EQ(reportSafetyDistance(in), std::optional<double>(1234));
    EXPECT_NE(report(in).find("(Safety Distance: 1,234 mm /  48.6 Inch)"), std::string::npos);
}

// Values whose statistics overflow print placeholders, never "INF".
TEST(TestReport, StatisticsThatOverflowPrintPlaceholders)
{
    TestReportInput in = sampleInput(0);
    in.values.assign(20, 1e308);
    EXPECT_FALSE(reportSafetyDistance(in));
    const std::string pdf = report(in);
    EXPECT_EQ(pdf.find("INF"), std::string::npos);
    EXPECT_NE(pdf.find("(Mean time:             -- --- ms)"), std::string::npos);
    EXPECT_NE(pdf.find("(+3 standard deviation: -- --- ms)"), std::string::npos);
    EXPECT_NE(pdf.find("(Safety Distance: -- --- mm / -- --- Inch)"), std::string::npos);
}

TEST(TestReport, SafetyDistanceOnlyFromTheSeries)
{
    TestReportInput in = sampleInput(10);
    in.values.assign(10, 100);
    in.locale = { ",", "." };
    // VLC d = 14: K = 2000 mm/s, C = 8 (d - 14) = 0; 2000 * 0.1 = 200 mm.
    const std::string page = pageContent(report(in), 0);
    const int summaryY = 133 - 10 * 5;
    EXPECT_EQ(textAt(page, 15, summaryY - 30), "Safety Distance:   200 mm /   7,9 Inch");
    EXPECT_EQ(textAt(page, 15, summaryY - 10), "Mean time:               100 ms");

    in.values.pop_back();
    EXPECT_FALSE(reportSafetyDistance(in));
    EXPECT_EQ(textAt(pageContent(report(in), 0), 15, summaryY + 5 - 30), "Safety Distance: -- --- mm / -- --- Inch");

    // A parameter that is not a number gives no distance either.
    in.values.assign(12, 100);
    in.safetyDevice.kindNumber = storedNumber(SafetyDeviceKind::Hlc);
    in.safetyDevice.hlcHeight.reset();
    EXPECT_FALSE(reportSafetyDistance(in));
}

// With a mounted distance the verdict and its standard go under the safety distance; the rest
// of the summary moves down to make room.
TEST(TestReport, VerdictUnderTheSafetyDistance)
{
    TestReportInput in = sampleInput(10);
    in.values.assign(10, 100); // VLC d = 14: 200 mm
    const int summaryY = 133 - 10 * 5;
    const std::string without = pageContent(report(in), 0);
    EXPECT_EQ(without.find("Verdict"), std::string::npos);
    EXPECT_EQ(textAt(without, 15, summaryY - 35), "Check the minimum safety distance!");

    struct Case {
        double mounted;
        const char* verdict;
    };
    for (const Case& c : { Case { 250, "PASS: mounted 250 mm >= required 200 mm, margin 50 mm" },
             Case { 200, "PASS: mounted 200 mm >= required 200 mm, margin 0 mm" },
             Case { 150.5, "FAIL: mounted 151 mm < required 200 mm, 50 mm too close" } }) {
        in.mountedDistanceMm = c.mounted;
        const std::string page = pageContent(report(in), 0);
        EXPECT_EQ(textAt(page, 15, summaryY - 37), "Verdict after ISO 13855:2010:");
        EXPECT_EQ(textAt(page, 15, summaryY - 43), c.verdict);
        EXPECT_EQ(textAt(page, 15, summaryY - 49), "Check the minimum safety distance!");
    }
    // Below ten values there is no distance, so no verdict.
    in.values.pop_back();
    EXPECT_EQ(pageContent(report(in), 0).find("Verdict"), std::string::npos);
}

// Under ANSI the distance is in inches first, and the formula with this measurement's numbers
// takes the place of the ISO explanation.
TEST(TestReport, AnsiFormulaWithItsNumbers)
{
    TestReportInput in = sampleInput(10);
    in.values.assign(10, 100);
    in.safetyDevice.kindNumber = storedNumber(SafetyDeviceKind::TwoHand);
    in.safetyDevice.standard = SafetyStandard::AnsiB11;
    in.safetyDevice.ansi = { .responseMs = 10, .brakeMonitor = false, .brakeMonitorMs = 0 };
    in.mountedDistanceMm = 200;
    const std::string page = pageContent(report(in), 0);
    const int summaryY = 133 - 10 * 5;
    // 63 in/s * (0.100 + 0.010 + 0.020) s = 8.19 in = 208.026 mm, shown rounded up.
    EXPECT_EQ(textAt(page, 15, summaryY - 30), "Safety Distance:   8.2 Inch /   209 mm");
    EXPECT_EQ(textAt(page, 15, summaryY - 37), "Verdict after ANSI B11.19 / OSHA:");
    // The verdict names the number the line above shows.
    EXPECT_EQ(textAt(page, 15, summaryY - 43), "FAIL: mounted 200 mm < required 209 mm, 9 mm too close");
    // No room left on page 1: the explanation starts the next page.
    const std::string second = pageContent(report(in), 1);
    const int explanationY = 277;
    EXPECT_EQ(textAt(second, 15, explanationY - 15), "ANSI B11.19 / OSHA");
    EXPECT_EQ(textAt(second, 15, explanationY - 30),
        "T   = 100.0 ms: stopping time, the greater of mean + 3 standard "
        "deviations and maximum");
    EXPECT_EQ(textAt(second, 15, explanationY - 40), "Tbm = 20.0 ms: no brake monitor, 20 % of T");
    EXPECT_EQ(textAt(second, 15, explanationY - 45), "Dpf = 0.00 in: depth penetration factor");
    EXPECT_EQ(textAt(second, 15, explanationY - 50),
        "Ds  = 63 in/s x [0.1000 s + 0.0100 s + 0.0200 s] + 0.00 in = 8.19 in = 209 mm");
    EXPECT_EQ(second.find("normally distributed"), std::string::npos);
}

TEST(TestReport, PicturePages)
{
    const struct {
        const char* name;
        std::array<bool, 4> include;
        size_t pictureCount;
        std::vector<std::string> statuses;
    } cases[] = {
        { "none", { false, false, false, false }, 0, {} },
        { "only slot 3", { false, false, true, false }, 1, { "Generating images 3/6..." } },
        { "slots 2 and 4", { false, true, false, true }, 2,
            { "Generating images 2/6...", "Generating images 4/6..." } },
        { "all", { true, true, true, true }, 4,
            { "Generating images 1/6...", "Generating images 2/6...", "Generating images 3/6...",
                "Generating images 4/6..." } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestReportInput in = sampleInput(3);
        for (size_t slot = 0; slot < 4; ++slot) {
            in.pictures[slot]
                = { Picture::filled(8, 6, 0, 0, 200), "Image " + std::to_string(slot + 1), c.include[slot] };
        }
        std::vector<std::string> statuses;
        const std::string pdf = report(in, &statuses);
        EXPECT_EQ(statuses, c.statuses);
        const size_t picturePages = (c.include[0] || c.include[1] ? 1 : 0) + (c.include[2] || c.include[3] ? 1 : 0);
        ASSERT_EQ(pageCount(pdf), 1 + picturePages);
        size_t pictures = 0;
        for (size_t page = 1; page <= picturePages; ++page) {
            const std::string content = pageContent(pdf, static_cast<int>(page));
            const bool top = content.find("397 0 0 298 99 510 cm") != std::string::npos;
            const bool bottom = content.find("397 0 0 298 99 85 cm") != std::string::npos;
            pictures += (top ? 1 : 0) + (bottom ? 1 : 0);
            if (top) {
                EXPECT_EQ(textAt(content, 95, 159).substr(0, 6), "Image ");
            }
            if (bottom) {
                EXPECT_EQ(textAt(content, 95, 20).substr(0, 6), "Image ");
            }
        }
        EXPECT_EQ(pictures, c.pictureCount);
    }
    // Only slot 3: its picture is at the top of the one picture page.
    TestReportInput in = sampleInput(0);
    in.pictures[2] = { Picture::filled(8, 6, 0, 0, 200), "Image 3", true };
    const std::string content = pageContent(report(in), 1);
    EXPECT_NE(content.find("397 0 0 298 99 510 cm"), std::string::npos);
    EXPECT_EQ(textAt(content, 95, 159), "Image 3");
}

TEST(TestReport, IncludedEmptySlotPrintsItsNoteOnly)
{
    TestReportInput in = sampleInput(0);
    in.pictures[0] = { Picture {}, "", true };
    const std::string content = pageContent(report(in), 1);
    EXPECT_EQ(content.find("BI\r\n"), std::string::npos);
    EXPECT_EQ(textAt(content, 105, 159), "");
}

// 14 pt Courier advances 8.4 pt = 2.963 mm per character.
TEST(TestReport, NoteCentring)
{
    const struct {
        size_t characters;
        int x;
    } cases[] = { { 0, 105 }, { 7, 95 }, { 47, 35 }, { 48, 34 }, { 49, 32 }, { 60, 16 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(centredNoteX(c.characters), c.x);
    }
}

// Every text stays between the margins (15 and 195 mm): a long header value or picture note goes
// on under itself, and what follows moves down with it. Nothing is cut.
TEST(TestReport, LongTextsWrapWithinTheMargins)
{
    TestReportInput in = sampleInput(3);
    const std::string word = "Abcdefghi ";
    std::string machineId;
    for (int i = 0; i < 10; ++i)
        machineId += word;
    machineId.pop_back(); // 99 characters in words of 9
    in.machineId = machineId;
    in.pictures[0] = { Picture::filled(8, 6, 0, 0, 200), machineId, true };
    const std::string pdf = report(in);
    const std::string page = pageContent(pdf, 0);
    // 68 Courier characters of 10 pt fit between x = 50 and 195 mm.
    EXPECT_EQ(textAt(page, 50, 227), machineId.substr(0, 59));
    EXPECT_EQ(textAt(page, 50, 222), machineId.substr(60));
    EXPECT_EQ(textAt(page, 15, 216), "Note:"); // 5 mm lower than without the second line
    EXPECT_EQ(textAt(page, 15, 128), std::string(11 + 9, ' ') + "1" + std::string(15, ' ') + "          100.0");

    // 60 Courier characters of 14 pt fit between the margins; each line is centred.
    const std::string pictures = pageContent(pdf, 1);
    EXPECT_EQ(textAt(pictures, centredNoteX(59), 159), machineId.substr(0, 59));
    EXPECT_EQ(textAt(pictures, centredNoteX(39), 153), machineId.substr(60));
    EXPECT_GE(centredNoteX(60), 15);

    // A word longer than a line is cut inside it; nothing is lost.
    in = sampleInput(0);
    in.companyName = std::string(150, 'x');
    in.pictures = {};
    const std::string company = pageContent(report(in), 0);
    EXPECT_EQ(textAt(company, 50, 243), std::string(68, 'x'));
    EXPECT_EQ(textAt(company, 50, 238), std::string(68, 'x'));
    EXPECT_EQ(textAt(company, 50, 233), std::string(14, 'x'));
    EXPECT_EQ(textAt(company, 15, 227), "Measured by:");
}

// A header that no longer fits on the first page continues on the next one.
TEST(TestReport, AHugeHeaderContinuesOnTheNextPage)
{
    TestReportInput in = sampleInput(2);
    in.companyName = std::string(68 * 40, 'y');
    const std::string pdf = report(in);
    ASSERT_EQ(pageCount(pdf), 2u);
    const std::string second = pageContent(pdf, 1);
    EXPECT_NE(second.find("(Measured Values)"), std::string::npos);
    EXPECT_NE(second.find("100.0"), std::string::npos);
}

// Tabs and other control characters print as blanks, not as raw bytes readers show as boxes.
TEST(TestReport, ControlCharactersPrintAsBlanks)
{
    TestReportInput in = sampleInput(0);
    in.note = "Line\tB\r\n";
    in.pictures[0] = { Picture::filled(8, 6, 0, 0, 200), "a\tb", true };
    const std::string pdf = report(in);
    EXPECT_EQ(textAt(pageContent(pdf, 0), 50, 221), "Line B  ");
    EXPECT_EQ(textAt(pageContent(pdf, 1), centredNoteX(3), 159), "a b");
    EXPECT_EQ(pdf.find('\t'), std::string::npos);
}

TEST(TestReport, ProposedFileName)
{
    const struct {
        const char* machineId;
        const char* expected;
    } cases[] = {
        { "", "Report_20190710_1507.pdf" },
        { "Press 4", "Report_20190710_1507_Press 4.pdf" },
        { "Line 2/Press: \"A\" <old>|?*", "Report_20190710_1507_Line 2_Press_ _A_ _old____.pdf" },
        { "Tab\there\r\n", "Report_20190710_1507_Tab_here__.pdf" },
        { "C:\\Press", "Report_20190710_1507_C__Press.pdf" },
        { "Press 4. ", "Report_20190710_1507_Press 4.pdf" },
        { "...", "Report_20190710_1507.pdf" },
        { "Lis č. 4", "Report_20190710_1507_Lis č. 4.pdf" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineId);
        EXPECT_EQ(proposedReportName({ 2019, 7, 10, 15, 7 }, c.machineId), c.expected);
    }
    EXPECT_EQ(proposedReportName({ 2026, 12, 1, 0, 0 }, ""), "Report_20261201_0000.pdf");
}

TEST(TestReport, DocumentInformationSaysWhatItIs)
{
    TestReportInput in = sampleInput(3);
    std::string pdf = report(in);
    EXPECT_NE(pdf.find("/Creator (Tarvik " TARVIK_VERSION ") /Title (Stopping-time test report) /Subject (Press 4) "),
        std::string::npos);
    EXPECT_EQ(pdf.find("/Keywords"), std::string::npos);
    EXPECT_EQ(pdf.find("Demo program"), std::string::npos);
    // No machine ID: no subject. Letters beyond ASCII: UTF-16 with its byte-order mark.
    in.machineId = "";
    EXPECT_EQ(report(in).find("/Subject"), std::string::npos);
    in.machineId = "Lis č.(1)";
    EXPECT_NE(report(in).find("/Subject <FEFF004C006900730020010D002E002800310029> "), std::string::npos);
}

TEST(TestReport, FileNameSafeAvoidsWindowsDeviceNames)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { "CON", "_CON" },
        { "con", "_con" },
        { "nul.txt", "_nul.txt" },
        { "COM1", "_COM1" },
        { "lpt9", "_lpt9" },
        { "CONSOLE", "CONSOLE" },
        { "COM10", "COM10" },
        { "  Press", "Press" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fileNameSafe(c.text), c.expected);
    }
}

// The whole report as a reader sees it: a valid file, and the texts with Czech letters,
// backslashes and parentheses come back as written (parentheses dropped).
TEST(TestReport, ToolsReadTheReport)
{
    TestReportInput in = sampleInput(60);
    in.machineId = "Lis (C) 4";
    in.note = "Žluťoučký kůň \\ úpěl";
    in.userName = "Łukasz Ωmega";
    std::mt19937 random(7);
    for (size_t slot = 0; slot < 4; ++slot) {
        // Smooth gradients, like a sky, and noise: both hold every byte value in every order.
        Picture picture = Picture::filled(640, 480, 255, 255, 255);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                uint8_t* pixel = picture.row(y) + 3 * x;
                pixel[0] = static_cast<uint8_t>(x * 255 / 640);
                pixel[1] = static_cast<uint8_t>(slot < 2 ? y * 255 / 480 : random());
                pixel[2] = static_cast<uint8_t>(slot * 60);
            }
        }
        in.pictures[slot] = { std::move(picture), "Obrázek " + std::to_string(slot + 1) + " (\\)", true };
    }
    PdfWriter pdf;
    writeTestReport(pdf, in);
    test::ScratchDir dir("report");
    const auto path = dir.file("report.pdf");
    ASSERT_TRUE(pdf.saveToFile(path.string()).ok());

    const test::CommandOutput check = test::qpdfCheck(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    const std::string text = test::pdfToText(path);
    for (const char* expected : { "Stop time measurement protocol", "Lis C 4", "Žluťoučký kůň \\ úpěl", "Łukasz ?mega",
             "Obrázek 1 \\", "Obrázek 4 \\", "Check the minimum safety distance!" }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(pageCount(pdf.bytes()), 5u);
}

// The chart page: only when asked, after the values and before the pictures, both charts as
// paths; without it the report is byte for byte the one without the option.
TEST(TestReport, ChartPageBetweenValuesAndPictures)
{
    TestReportInput in = sampleInput(30);
    in.values[20] = 400; // the outlier
    in.pictures[0] = { Picture::filled(64, 48, 200, 100, 50), "Front", true };
    in.locale = { ",", "." };
    const std::string plain = report(in);
    TestReportInput off = in;
    off.chartPage = false;
    EXPECT_EQ(report(off), plain);

    in.chartPage = true;
    PdfWriter pdf;
    writeTestReport(pdf, in);
    const std::string& bytes = pdf.bytes();
    ASSERT_EQ(pageCount(bytes), pageCount(plain) + 1);
    // The pages of header, values and summary as without the chart, then the charts, then the
    // picture page as without the chart.
    const int chartPage = static_cast<int>(pageCount(plain)) - 1;
    ASSERT_EQ(chartPage, 2);
    for (int page = 0; page < chartPage; ++page)
        EXPECT_EQ(pageContent(bytes, page), pageContent(plain, page)) << page;
    const std::string chart = pageContent(bytes, chartPage);
    EXPECT_EQ(pageContent(bytes, chartPage + 1), pageContent(plain, chartPage));
    EXPECT_TRUE(chart.starts_with("q\r\n"));
    EXPECT_TRUE(chart.ends_with("Q\r\n"));
    for (const char* drawn : { " re\r\nf\r\n", " RG\r\n", " rg\r\n", " w\r\n", " c\r\n", "(Stop-Time Chart) Tj" })
        EXPECT_NE(chart.find(drawn), std::string::npos) << drawn;

    test::ScratchDir dir("chart");
    const auto path = dir.file("chart.pdf");
    ASSERT_TRUE(pdf.saveToFile(path.string()).ok());
    const test::CommandOutput check = test::qpdfCheck(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    const std::string text = test::runCommand("pdftotext -f 3 -l 3 '" + path.string() + "' -").output;
    for (const char* expected : { "Stop-Time Chart", "Value number", "Stop time [ms]", "Count", "Normal curve",
             "Test time", "Outliers: 1", "Mean 112,6 ms" }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(TestReport, ChartPageSaysWhyItHasNoChart)
{
    TestReportInput in = sampleInput(1);
    in.chartPage = true;
    PdfWriter pdf;
    writeTestReport(pdf, in);
    const std::string chart = pageContent(pdf.bytes(), 1);
    EXPECT_NE(chart.find("(At least 2 stop times are needed for a chart.) Tj"), std::string::npos) << chart;
}

} // namespace
} // namespace tarvik
