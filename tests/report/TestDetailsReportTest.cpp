// What the report says of the test itself: the reason and position under the machine, the next
// due date under the verdict, and the sign-off block it ends with.

#include "report/TestReport.h"

#include "PdfTestSupport.h"

#include <gtest/gtest.h>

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
    in.device = { 781, "0A1B2C3D4E5F60", 5, 3, 2019, true };
    for (size_t i = 0; i < valueCount; ++i)
        in.values.push_back(100 + static_cast<double>(i % 7));
    in.dateLocale = "en_GB";
    return in;
}

std::string report(const TestReportInput& in)
{
    PdfWriter pdf;
    writeTestReport(pdf, in);
    return pdf.bytes();
}

TEST(TestDetailsReport, ReasonAndPositionUnderTheMachine)
{
    const struct {
        TestReason reason;
        const char* otherText;
        const char* expected; // "<none>": no row, and the note stays where it was
    } cases[] = {
        { TestReason::NotGiven, "", "<none>" },
        { TestReason::FirstUse, "", "First use" },
        { TestReason::Periodic, "", "Periodic test" },
        { TestReason::AfterRepair, "kept", "After a repair" },
        { TestReason::AfterChange, "", "After a change to the machine" },
        { TestReason::Other, "new brake pads", "Other: new brake pads" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        TestReportInput in = sampleInput(0);
        in.reason = c.reason;
        in.reasonText = c.otherText;
        const std::string page = pageContent(report(in), 0);
        const bool row = c.reason != TestReason::NotGiven;
        EXPECT_EQ(textAt(page, 15, 221), row ? "Reason for test:" : "Note:");
        EXPECT_EQ(textAt(page, 50, 221), row ? c.expected : "Line B");
    }

    TestReportInput in = sampleInput(0);
    in.position = "rear door";
    in.reason = TestReason::Periodic;
    const std::string page = pageContent(report(in), 0);
    EXPECT_EQ(textAt(page, 50, 227), "Press 4");
    EXPECT_EQ(textAt(page, 15, 221), "Position:");
    EXPECT_EQ(textAt(page, 50, 221), "rear door");
    EXPECT_EQ(textAt(page, 50, 215), "Periodic test");
    EXPECT_EQ(textAt(page, 50, 209), "Line B");
}

// The summary of an empty series starts at 133: the due line is under the (absent) verdict,
// above "Check the minimum safety distance!".
TEST(TestDetailsReport, NextTestDueUnderTheVerdict)
{
    const struct {
        const char* name;
        std::optional<CalendarDate> tested;
        std::optional<int> interval;
        const char* expected;
    } cases[] = {
        { "a year after the test", CalendarDate { 2019, 7, 1 }, 12, "Next test due: 01/07/2020" },
        { "test day unknown: from the report's day", std::nullopt, 6, "Next test due: 10/01/2020" },
        { "test dated after the report: from the report's day", CalendarDate { 2019, 8, 1 }, 12,
            "Next test due: 10/07/2020" },
        { "no interval: no line", CalendarDate { 2019, 7, 1 }, std::nullopt, "<none>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestReportInput in = sampleInput(0);
        in.testDate = c.tested;
        in.retestIntervalMonths = c.interval;
        const std::string page = pageContent(report(in), 0);
        EXPECT_EQ(textAt(page, 15, 96), c.expected);
        EXPECT_EQ(textAt(page, 15, c.interval ? 89 : 98), "Check the minimum safety distance!");
    }

    // With a verdict the line follows it.
    TestReportInput in = sampleInput(12);
    in.mountedDistanceMm = 500;
    in.testDate = CalendarDate { 2019, 7, 1 };
    in.retestIntervalMonths = 12;
    in.dateLocale = "de_DE";
    const std::string content = report(in);
    const size_t verdict = content.find("(PASS: mounted");
    const size_t due = content.find("(Next test due: 01.07.2020) Tj");
    ASSERT_NE(verdict, std::string::npos);
    ASSERT_NE(due, std::string::npos);
    EXPECT_LT(verdict, due);
}

// Where the sign-off's heading is: (page, y), or (-1, 0) when there is none.
std::pair<int, int> signOffPlace(const std::string& pdf)
{
    for (int page = 0; page < static_cast<int>(pageCount(pdf)); ++page) {
        const std::string content = pageContent(pdf, page);
        for (int y = 280; y > 0; --y)
            if (textAt(content, 15, y) == "Sign-off")
                return { page, y };
    }
    return { -1, 0 };
}

TEST(TestDetailsReport, SignOffBlockRows)
{
    TestReportInput in = sampleInput(21); // the summary starts page 2 and leaves room below
    in.signOff = ReportSignOff { "Petr Novák", {} };
    const std::string pdf = report(in);
    EXPECT_EQ(pageCount(pdf), 2u);
    EXPECT_EQ(signOffPlace(pdf), std::make_pair(1, 182));
    const std::string page = pageContent(pdf, 1);
    const struct {
        int x;
        int y;
        const char* text;
    } texts[] = {
        { 15, 174, "Tester:" }, { 50, 174, "Jana" }, { 15, 168, "Company:" }, { 50, 168, "Acme" }, { 15, 162, "Date:" },
        { 50, 162, "10/07/2019" }, { 15, 129, "Signature of the tester" }, { 115, 129, "Customer's representative:" },
        { 115, 125, "Petr Nov\xE1k" }, // Windows-1250
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(textAt(page, t.x, t.y), t.text);
    }
    // The lines to sign on, one each, and no picture.
    const auto lineAt = [](int x1, int x2, int y) {
        return std::to_string(PdfWriter::pt(x1)) + " " + std::to_string(PdfWriter::pt(y)) + " m\r\n"
            + std::to_string(PdfWriter::pt(x2)) + " " + std::to_string(PdfWriter::pt(y)) + " l\r\nS";
    };
    EXPECT_NE(page.find(lineAt(15, 95, 134)), std::string::npos);
    EXPECT_NE(page.find(lineAt(115, 195, 134)), std::string::npos);
    EXPECT_EQ(page.find("BI\r\n"), std::string::npos);

    // Without a customer's representative there is no second line.
    in.signOff->customerRepresentative.clear();
    const std::string alone = pageContent(report(in), 1);
    EXPECT_EQ(textAt(alone, 115, 129), "<none>");
    EXPECT_EQ(alone.find(lineAt(115, 195, 134)), std::string::npos);
}

// The block is 58 mm high and keeps 15 mm from the bottom: when the last page has no room for
// all of it, all of it starts a new page.
TEST(TestDetailsReport, SignOffNeverSplits)
{
    const struct {
        const char* name;
        size_t values;
        bool chartPage;
        bool picture;
        size_t pages;
        std::pair<int, int> place;
    } cases[] = {
        { "summary on page 1, the block on a page of its own", 0, false, false, 2, { 1, 277 } },
        { "room under the explanation", 21, false, false, 2, { 1, 182 } },
        { "the last height that fits: 19 mm from the bottom", 44, false, false, 2, { 1, 77 } },
        { "the full last page: 14 mm would be left", 45, false, false, 3, { 2, 277 } },
        { "after the chart page", 21, true, false, 4, { 3, 277 } },
        { "after a picture page", 21, false, true, 4, { 3, 277 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestReportInput in = sampleInput(c.values);
        in.chartPage = c.chartPage;
        if (c.picture)
            in.pictures[0] = { Picture::filled(64, 48, 200, 100, 50), "Front", true };
        in.signOff = ReportSignOff { "Petr", {} };
        const std::string pdf = report(in);
        EXPECT_EQ(pageCount(pdf), c.pages);
        const std::pair<int, int> place = signOffPlace(pdf);
        EXPECT_EQ(place, c.place);
        // Its last line is on the same page, above the bottom margin.
        const std::string page = pageContent(pdf, place.first);
        EXPECT_EQ(textAt(page, 115, place.second - 57), "Petr");
        EXPECT_GE(place.second - 57, 15);
    }
}

// The signature keeps its aspect inside 60 x 20 mm and stands on the line (at 134 mm).
TEST(TestDetailsReport, SignaturePictureAtItsFixedSize)
{
    const struct {
        int pixelWidth;
        int pixelHeight;
        int width;
        int height;
    } cases[] = {
        { 600, 200, 60, 20 }, { 300, 300, 20, 20 }, { 600, 100, 60, 10 },
        { 1, 200, 1, 20 }, // never narrower than a millimetre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelWidth) + " x " + std::to_string(c.pixelHeight));
        TestReportInput in = sampleInput(21);
        in.signOff = ReportSignOff { {}, Picture::filled(c.pixelWidth, c.pixelHeight, 20, 20, 120) };
        const std::string page = pageContent(report(in), 1);
        const std::string placed = "q\r\n" + std::to_string(PdfWriter::pt(c.width)) + " 0 0 "
            + std::to_string(PdfWriter::pt(c.height)) + " " + std::to_string(PdfWriter::pt(15)) + " "
            + std::to_string(PdfWriter::pt(135)) + " cm\r\nBI\r\n/W " + std::to_string(c.pixelWidth) + "\r\n/H "
            + std::to_string(c.pixelHeight) + "\r\n";
        EXPECT_NE(page.find(placed), std::string::npos);
    }
}

} // namespace
} // namespace tarvik
