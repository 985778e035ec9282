/*
 * Tests the PDF writer mostly by comparing exact bytes: the object numbering and cross-reference
 * table of a whole file, the operators a drawing call adds to a page, and the number formats. A
 * document goes through startCreating, then settings and pages, then finishCreating, after which
 * bytes() is read or saveToFile called. Fixed dates make the output repeatable, which the golden
 * file and the comparisons of two writers depend on. One test hands the file to external PDF tools
 * to see it as a reader does.
 */
#include "report/PdfWriter.h"

#include "PdfTestSupport.h"
#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>

namespace tarvik {
namespace {

using test::pageContent;

constexpr const char* kFixedDate = "20190710153012";

// The dates are part of the bytes, so two writers produce equal files only when both dates are
// fixed; otherwise the time of the run could show up in them.
PdfWriter fixedDatePdf()
{
    PdfWriter pdf;
    pdf.startCreating();
    pdf.setCreationDate(kFixedDate);
    pdf.setModDate(kFixedDate);
    return pdf;
}

// Every cross-reference entry must point at the start of its object.
void expectConsistentXref(const std::string& pdf)
{
    // Works from the end, as a PDF reader does: the number after the last startxref leads to the
    // table. The 11 bytes skipped are that word and its CR LF.
    const size_t startxref = pdf.rfind("startxref\r\n");
    ASSERT_NE(startxref, std::string::npos);
    size_t xrefAt = 0;
    const char* digits = pdf.data() + startxref + 11;
    std::from_chars(digits, pdf.data() + pdf.size(), xrefAt);
    ASSERT_EQ(pdf.compare(xrefAt, 7, "xref\r\n0"), 0);
    // Skips 8 characters, namely xref, CR LF, 0 and a blank, to reach the entry count; from_chars
    // stops by itself at the CR.
    const size_t countStart = xrefAt + 8;
    size_t count = 0;
    std::from_chars(pdf.data() + countStart, pdf.data() + pdf.size(), count);
    const size_t firstEntry = pdf.find("\r\n", countStart) + 2;
    ASSERT_EQ(pdf.substr(firstEntry, 20), "0000000000 65535 f\r\n");
    // Entries are exactly 20 bytes: ten digits of offset, a blank, five of generation, a blank, a
    // letter and CR LF. Entry n therefore starts at firstEntry + 20 * n. Entry 0 heads the free
    // list and has no object to look up, so the loop begins at 1.
    for (size_t object = 1; object < count; ++object) {
        const std::string entry = pdf.substr(firstEntry + 20 * object, 20);
        SCOPED_TRACE("object " + std::to_string(object) + ": " + entry);
        ASSERT_EQ(entry.substr(10), " 00000 n\r\n");
        const size_t offset = std::stoull(entry.substr(0, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"), 0);
    }
    EXPECT_NE(pdf.find("/Size " + std::to_string(count) + " "), std::string::npos);
}

TEST(PdfWriter, OneEmptyPageHasObjectsOneToTwentyThree)
{
    PdfWriter pdf = fixedDatePdf();
    pdf.addPage(210, 297);
    pdf.finishCreating();
    const std::string& bytes = pdf.bytes();

    EXPECT_EQ(bytes.substr(0, 12), "%PDF-1.4\r\n\r\n");
    // The header takes 12 bytes, so object 1 starts at offset 12, the 0000000012 in the table's
    // first entry in use.
    EXPECT_EQ(bytes.substr(12, 12), "1 0 obj\r\n<< ");
    EXPECT_NE(bytes.find("xref\r\n0 24\r\n0000000000 65535 f\r\n0000000012 00000 n\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("22 0 obj\r\n<< /Length 23 0 R >>\r\nstream\r\nendstream\r\nendobj\r\n"
                         "23 0 obj\r\n0\r\nendobj\r\n"),
        std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [0 0 595.276 841.890]"), std::string::npos);
    EXPECT_EQ(bytes.find("24 0 obj"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("/Size 24 /Root 19 0 R /Info 1 0 R >>\r\nstartxref\r\n"
        + std::to_string(bytes.find("xref\r\n0 24")) + "\r\n%%EOF\r\n"));
    expectConsistentXref(bytes);
}

TEST(PdfWriter, FinishWithoutPageAddsOneEmptyA4Page)
{
    PdfWriter withoutPage = fixedDatePdf();
    withoutPage.finishCreating();
    PdfWriter withPage = fixedDatePdf();
    withPage.addPage(210, 297);
    withPage.finishCreating();
    EXPECT_EQ(withoutPage.bytes(), withPage.bytes());
}

// The whole file of a small document with every operation, compared with the checked-in copy
// that was read against the format by hand.
TEST(PdfWriter, DocumentMatchesGoldenFile)
{
    PdfWriter pdf = fixedDatePdf();
    pdf.setAuthor("Orsa Milvane");
    pdf.setTitle("Title");
    pdf.addPage(210, 297);
    pdf.textXY(50, 270, 2, 18, "Golden a (b)");
    pdf.line(10, 10, 200, 10, 1, 3, 2);
    pdf.rectangle(10, 20, 30, 40, 2, 0, 0);
    pdf.polygon(100, 100, 20, 0, 90, 3, 1, 0, 0);
    pdf.filledRectangle(20, 200, 50, 10, PdfRgb { 0, 0, 100 }, PdfRgb { 50, 100, 0 });
    pdf.bezier(10, 150, 60, 150, 20, 170, 50, 130);
    pdf.image(Picture::filled(2, 2, 255, 0, 0), 35, 30, 140, 105);
    pdf.addPage(297, 210);
    pdf.textXY(15, 15, 5, 10, "page 2");
    pdf.finishCreating();

    // Setting TARVIK_UPDATE_GOLDEN to any value rewrites the golden file before it is read, so
    // that run compares the output with itself and the new file still has to be read over by hand.
    const std::string goldenPath = TARVIK_TEST_DATA "/golden.pdf";
    if (std::getenv("TARVIK_UPDATE_GOLDEN"))
        test::writeFile(goldenPath, pdf.bytes());
    const std::string golden = test::readFile(goldenPath);
    ASSERT_FALSE(golden.empty()) << "golden file missing";
    const std::string& bytes = pdf.bytes();
    const auto mismatch = std::mismatch(bytes.begin(), bytes.end(), golden.begin(), golden.end());
    const size_t at = static_cast<size_t>(mismatch.first - bytes.begin());
    EXPECT_EQ(bytes.size(), golden.size());
    // Both iterators must be at their ends, since the end of the shorter text also stops the
    // search. The test for `at > 20` keeps the unsigned subtraction from wrapping when the
    // difference lies near the start.
    EXPECT_TRUE(mismatch.first == bytes.end() && mismatch.second == golden.end())
        << "first difference at byte " << at << ": written \"" << bytes.substr(at > 20 ? at - 20 : 0, 60)
        << "\", golden \"" << golden.substr(at > 20 ? at - 20 : 0, 60) << "\"";
    expectConsistentXref(bytes);
}

// `draw` runs on one blank A4 page and `expected` is that page's full content, so extra operators
// fail as surely as missing ones. `name` becomes part of the test's name.
struct OperatorCase {
    const char* name;
    std::function<void(PdfWriter&)> draw;
    std::string expected;
    friend void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }
};

class PdfOperators : public testing::TestWithParam<OperatorCase> { };

TEST_P(PdfOperators, AppendsExactBytes)
{
    PdfWriter pdf = fixedDatePdf();
    pdf.addPage(210, 297);
    GetParam().draw(pdf);
    pdf.finishCreating();
    EXPECT_EQ(pageContent(pdf.bytes(), 0), GetParam().expected);
}

// What line() writes before its path at width 1 without dashes. Rectangles and polygons are made
// of such lines, so it comes back before each side.
const std::string kLine0 = "1 w\r\n[] 0 d\r\n";

// Millimetres become whole points: 50 and 270 give 142 and 765. Font numbers are held between 1
// and 14. Polygon angles start at the top and run clockwise, so 0 to 90 with radius 10 goes from
// (0, 28) over (20, 20) to (28, 0); with 0 corners one segment is still drawn, and a backward
// range stops after its first. Page text loses its parentheses, while backslashes are doubled.
INSTANTIATE_TEST_SUITE_P(Cases, PdfOperators,
    testing::Values(OperatorCase { "TextAt50_270", [](PdfWriter& p) { p.textXY(50, 270, 5, 10, "x"); },
                        "BT\r\n/F5 10 Tf\r\n142 765 Td\r\n(x) Tj\r\nET\r\n" },
        OperatorCase { "TextDropsParentheses", [](PdfWriter& p) { p.textXY(0, 0, 1, 8, "a (b)"); },
            "BT\r\n/F1 8 Tf\r\n0 0 Td\r\n(a b) Tj\r\nET\r\n" },
        OperatorCase { "TextEscapesBackslash", [](PdfWriter& p) { p.textXY(0, 0, 1, 8, "C:\\x\\"); },
            "BT\r\n/F1 8 Tf\r\n0 0 Td\r\n(C:\\\\x\\\\) Tj\r\nET\r\n" },
        OperatorCase { "FontZeroIsF1", [](PdfWriter& p) { p.textXY(0, 0, 0, 8, ""); },
            "BT\r\n/F1 8 Tf\r\n0 0 Td\r\n() Tj\r\nET\r\n" },
        OperatorCase { "FontFifteenIsF14", [](PdfWriter& p) { p.textXY(0, 0, 15, 8, ""); },
            "BT\r\n/F14 8 Tf\r\n0 0 Td\r\n() Tj\r\nET\r\n" },
        OperatorCase { "NegativePosition", [](PdfWriter& p) { p.textXY(-10, -1, 1, 8, ""); },
            "BT\r\n/F1 8 Tf\r\n-28 -3 Td\r\n() Tj\r\nET\r\n" },
        OperatorCase { "DashedLine", [](PdfWriter& p) { p.line(0, 0, 10, 20, 2, 3, 1); },
            "2 w\r\n[3 1] 0 d\r\n0 0 m\r\n28 57 l\r\nS\r\n" },
        OperatorCase { "DashOffZeroIsSolid", [](PdfWriter& p) { p.line(0, 0, 10, 0, 1, 3, 0); },
            kLine0 + "0 0 m\r\n28 0 l\r\nS\r\n" },
        OperatorCase { "RectangleIsFourLines", [](PdfWriter& p) { p.rectangle(0, 0, 10, 20, 1, 0, 0); },
            kLine0 + "0 0 m\r\n28 0 l\r\nS\r\n" + kLine0 + "28 0 m\r\n28 57 l\r\nS\r\n" + kLine0
                + "28 57 m\r\n0 57 l\r\nS\r\n" + kLine0 + "0 57 m\r\n0 0 l\r\nS\r\n" },
        OperatorCase { "PolygonNoCornersIsOneSegment", [](PdfWriter& p) { p.polygon(100, 100, 10, 0, 90, 0, 1, 0, 0); },
            kLine0 + "283 312 m\r\n312 283 l\r\nS\r\n" },
        OperatorCase { "PolygonBackwardsDrawsFirstSegment",
            [](PdfWriter& p) { p.polygon(100, 100, 10, 90, 0, 2, 1, 0, 0); },
            kLine0 + "312 283 m\r\n303 303 l\r\nS\r\n" },
        OperatorCase { "PolygonQuarterInTwoSteps", [](PdfWriter& p) { p.polygon(0, 0, 10, 0, 90, 2, 1, 0, 0); },
            kLine0 + "0 28 m\r\n20 20 l\r\nS\r\n" + kLine0 + "20 20 m\r\n28 0 l\r\nS\r\n" },
        OperatorCase { "RectangleFilledColours",
            [](PdfWriter& p) {
                // The colours are percentages, the first for the outline (RG) and the second for
                // the filling (rg): 50 becomes 0.500 and 33 becomes 0.330.
                p.filledRectangle(10, 20, 30, 40, PdfRgb { 50, 100, 0 }, PdfRgb { 33, 1, 100 });
            },
            "0.500 1.000 0.000 RG\r\n0.330 0.010 1.000 rg\r\n28 57 85 113 re\r\nB\r\n" },
        OperatorCase { "Bezier", [](PdfWriter& p) { p.bezier(0, 0, 30, 0, 10, 10, 20, 10); },
            "0 0 m\r\n28 28 57 28 85 0 c\r\nS\r\n" },
        OperatorCase { "ImageTwoByOne",
            [](PdfWriter& p) {
                // Both pixels start as 1, 2, 3; the second is then changed to the bytes E, I, 3.
                // EI is the operator that ends an inline image, so the pair must not occur in the
                // pixels: the writer puts EH there, one step off in a single green value.
                Picture picture = Picture::filled(2, 1, 1, 2, 3);
                picture.rgb[3] = 'E';
                picture.rgb[4] = 'I';
                p.image(picture, 35, 180, 140, 105);
            },
            std::string("q\r\n397 0 0 298 99 510 cm\r\nBI\r\n/W 2\r\n/H 1\r\n/CS /RGB\r\n/BPC 8\r\nID "
                        "\x01\x02\x03"
                        "EH\x03\r\nEI\r\nQ\r\n") },
        OperatorCase { "ImageEmpty", [](PdfWriter& p) { p.image(Picture {}, 0, 0, 10, 10); },
            "q\r\n28 0 0 28 0 0 cm\r\nBI\r\n/W 0\r\n/H 0\r\n/CS /RGB\r\n/BPC 8\r\nID \r\nEI\r\nQ\r\n" },
        // The path operators of the chart page: points with at most two decimals.
        OperatorCase { "StrokedPath",
            [](PdfWriter& p) {
                // These calls take points, not millimetres. -3.125 is an exact tie at two decimals
                // and goes to the even digit, -3.12.
                p.saveState();
                p.setStrokeColour(0.5, 1, 0);
                p.setLineWidth(0.75);
                p.setDash(3, 1.5);
                p.moveTo(10, 20.5);
                p.lineTo(100.25, -3.125);
                p.stroke();
                p.restoreState();
            },
            "q\r\n0.500 1.000 0.000 RG\r\n0.75 w\r\n[3 1.5] 0 d\r\n10 20.5 m\r\n100.25 -3.12 l\r\nS\r\nQ\r\n" },
        OperatorCase { "FilledRectangle",
            [](PdfWriter& p) {
                p.setFillColour(0.69, 0.8, 0.91);
                p.rectanglePath(56.7, 100, 14.17, 0.004);
                p.fill();
            },
            "0.690 0.800 0.910 rg\r\n56.7 100 14.17 0 re\r\nf\r\n" },
        OperatorCase { "ClosedCurveFilledAndStroked",
            [](PdfWriter& p) {
                p.setDash(0, 2);
                p.moveTo(0, 0);
                p.curveTo(1, 2, 3, 4, 5, 6);
                p.closePath();
                p.fillAndStroke();
            },
            "[] 0 d\r\n0 0 m\r\n1 2 3 4 5 6 c\r\nh\r\nB\r\n" },
        OperatorCase { "ColoursAreClampedAndWidthsNeverNegative",
            [](PdfWriter& p) {
                // Colour parts are held within 0 to 1: -1 gives 0.000 and 2 gives 1.000, while
                // 0.0004 just rounds away at three decimals. A negative width becomes 0.
                p.setStrokeColour(-1, 2, 0.0004);
                p.setLineWidth(-2);
            },
            "0.000 1.000 0.000 RG\r\n0 w\r\n" },
        OperatorCase { "TextAtPoints", [](PdfWriter& p) { p.textAt(56.69, 700.5, 1, 8.5, "Mean (ms) 1,5\\"); },
            "BT\r\n/F1 8.5 Tf\r\n56.69 700.5 Td\r\n(Mean ms 1,5\\\\) Tj\r\nET\r\n" }),
    [](const testing::TestParamInfo<OperatorCase>& info) { return std::string(info.param.name); });

TEST(PdfWriter, ContentLengthCountsEveryByte)
{
    PdfWriter pdf = fixedDatePdf();
    pdf.addPage(210, 297);
    pdf.textXY(15, 15, 5, 10, "abc");
    pdf.finishCreating();
    // The number in object 23 must equal the bytes up to endstream, which include the CR LF after
    // ET.
    const std::string content = pageContent(pdf.bytes(), 0);
    EXPECT_NE(pdf.bytes().find("23 0 obj\r\n" + std::to_string(content.size()) + "\r\nendobj"), std::string::npos);
}

TEST(PdfWriter, DrawingBeforeFirstPageIsDiscarded)
{
    PdfWriter pdf = fixedDatePdf();
    pdf.textXY(15, 15, 5, 10, "lost");
    pdf.addPage(210, 297);
    pdf.finishCreating();
    EXPECT_EQ(pageContent(pdf.bytes(), 0), "");
}

TEST(PdfWriter, InformationKeysAndDates)
{
    PdfWriter pdf;
    // This moment is 15:30:12 UTC on 10 July 2019. In local time it falls on the 10th or the 11th
    // whatever the zone, so the prefix 2019071 checked below holds wherever the test runs.
    pdf.setClock([] { return std::chrono::system_clock::from_time_t(1562772612); });
    pdf.startCreating();
    pdf.setProducer("P");
    pdf.setCreator("C");
    pdf.setKeywords("k (1");
    pdf.setCreationDate(kFixedDate);
    // Four digits are too short for a date, so the clock's time takes its place.
    pdf.setModDate("2019");
    pdf.finishCreating();
    const std::string& bytes = pdf.bytes();
    EXPECT_EQ(bytes.find("/Author"), std::string::npos);
    EXPECT_EQ(bytes.find("/Title"), std::string::npos);
    // In the information strings a parenthesis is kept and escaped, unlike in page text, where it
    // is dropped.
    EXPECT_NE(bytes.find("1 0 obj\r\n<< /Producer (P) /Creator (C) /Keywords (k \\(1) /CreationDate (D:"
                         "20190710153012) /ModDate (D:"),
        std::string::npos);
    // The modification date is the clock's local time: 14 digits, the year first.
    const std::regex modDate("/ModDate \\(D:(\\d{14})\\) >>\r\nendobj\r\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(bytes, match, modDate));
    EXPECT_TRUE(match[1].str().starts_with("2019071"));
}

TEST(PdfWriter, StartCreatingBeginsAgain)
{
    PdfWriter first = fixedDatePdf();
    first.addPage(100, 100);
    first.textXY(1, 1, 1, 1, "old");
    first.finishCreating();
    // Pages and drawings go, but the dates stay: they are not set again here, and the result still
    // equals a file carrying kFixedDate.
    first.startCreating();
    first.addPage(210, 297);
    first.finishCreating();

    PdfWriter fresh = fixedDatePdf();
    fresh.addPage(210, 297);
    fresh.finishCreating();
    EXPECT_EQ(first.bytes(), fresh.bytes());
}

TEST(PdfWriter, FixedPointIsLocaleIndependent)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that was returned.
    const std::string saved = previous ? previous : "C";
    // A comma locale when the machine has one; the check holds in every locale.
    for (const char* name : { "de_DE.UTF-8", "cs_CZ.UTF-8", "C" }) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
            continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(PdfWriter::fixedPoint(210 * 72 / 25.4), "595.276");
        EXPECT_EQ(PdfWriter::fixedPoint(297 * 72 / 25.4), "841.890");
        EXPECT_EQ(PdfWriter::fixedPoint(0.5), "0.500");
        EXPECT_EQ(PdfWriter::fixedPoint(1000 * 72 / 25.4), "2834.650");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PdfWriter, PathNumbersHaveTwoDecimalsWhateverTheLocale)
{
    // Trailing zeros are dropped, so 12.50 is written 12.5. The tie 0.125 goes to the even 0.12,
    // -0.001 loses its sign along with its digits, and NaN and infinity become 0, since PDF has no
    // way to write them.
    const std::pair<double, const char*> cases[]
        = { { 0, "0" }, { 12.5, "12.5" }, { 100, "100" }, { -3.25, "-3.25" }, { 0.125, "0.12" }, { 0.135, "0.14" },
              { -0.001, "0" }, { 841.889763, "841.89" }, { 1e-300, "0" }, { NAN, "0" }, { INFINITY, "0" } };
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : { "de_DE.UTF-8", "C" }) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
            continue;
        for (const auto& [value, text] : cases)
            EXPECT_EQ(PdfWriter::pathNumber(value), text) << name << " " << value;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(PdfWriter, PointsRoundHalvesToEven)
{
    EXPECT_EQ(PdfWriter::pt(50), 142);
    EXPECT_EQ(PdfWriter::pt(270), 765);
    EXPECT_EQ(PdfWriter::pt(0), 0);
    EXPECT_EQ(PdfWriter::pt(-50), -142);
    EXPECT_EQ(PdfWriter::pt(1), 3);
}

// What a reader sees: qpdf finds nothing to complain about and the texts come back, with
// parentheses gone and backslashes and Czech letters kept.
TEST(PdfWriter, ToolsAcceptTheFileAndReadTheTexts)
{
    test::ScratchDir dir("updf");
    PdfWriter pdf;
    pdf.startCreating();
    pdf.setAuthor("Ann (\\ back");
    pdf.addPage(210, 297);
    // The writer takes text as one byte per letter, so the UTF-8 literals are converted to CP1250
    // first.
    pdf.textXY(15, 270, 2, 12, utf8ToCp1250("Příliš žluťoučký kůň (úpěl) ďábelské ódy"));
    pdf.textXY(15, 250, 5, 12, utf8ToCp1250("C:\\temp\\ note \\"));
    pdf.textXY(15, 230, 9, 12, utf8ToCp1250("ŁódŹ Śląsk €"));
    pdf.polygon(100, 100, 30, 0, 360, 36, 1, 2, 1);
    pdf.image(Picture::filled(64, 48, 200, 100, 50), 35, 30, 140, 105);
    pdf.addPage(210, 297);
    pdf.textXY(15, 270, 6, 10, "second page");
    pdf.finishCreating();
    const auto path = dir.file("tools.pdf");
    ASSERT_TRUE(pdf.saveToFile(path.string()).ok());

    const test::CommandOutput check = test::qpdfCheck(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    // The picture's centre, rendered at 20 dots per inch, has the picture's colour.
    const test::CommandOutput ppm = test::runCommand("pdftoppm -r 20 -f 1 -l 1 '" + path.string() + "'");
    // At 20 dots per inch A4 is 165.4 by 233.9 pixels, rounded up to 166 by 234. The header
    // matched here is 15 bytes long, and the pixels begin right after it.
    ASSERT_TRUE(ppm.output.starts_with("P6\n166 234\n255\n")) << ppm.output.substr(0, 20);
    // The centre is 105 mm from the left and 82.5 mm from the bottom of the page, which is column
    // 83 and row 169 counted from the top. A pixel takes 3 bytes.
    const size_t pixel = 15 + (169 * 166 + 83) * 3;
    ASSERT_LT(pixel + 2, ppm.output.size());
    // char may be signed, in which case 200 would read as -56 without the cast.
    EXPECT_NEAR(static_cast<uint8_t>(ppm.output[pixel]), 200, 2);
    EXPECT_NEAR(static_cast<uint8_t>(ppm.output[pixel + 1]), 100, 2);
    EXPECT_NEAR(static_cast<uint8_t>(ppm.output[pixel + 2]), 50, 2);

    const std::string text = test::pdfToText(path);
    EXPECT_NE(text.find("Příliš žluťoučký kůň úpěl ďábelské ódy"), std::string::npos) << text;
    EXPECT_NE(text.find("C:\\temp\\ note \\"), std::string::npos) << text;
    EXPECT_NE(text.find("ŁódŹ Śląsk €"), std::string::npos) << text;
    EXPECT_NE(text.find("second page"), std::string::npos) << text;
    EXPECT_NE(test::runCommand("pdfinfo '" + path.string() + "'").output.find("Ann (\\ back"), std::string::npos);
}

TEST(PdfWriter, SaveReplacesAndReportsFailures)
{
    test::ScratchDir dir("updf-save");
    const auto path = dir.file("out.pdf");
    test::writeFile(path, "older and longer content than nothing");
    PdfWriter pdf = fixedDatePdf();
    pdf.finishCreating();
    ASSERT_TRUE(pdf.saveToFile(path.string()).ok());
    EXPECT_EQ(test::readFile(path), pdf.bytes());

    const FileStatus missingFolder = pdf.saveToFile(dir.file("no/such/folder.pdf").string());
    EXPECT_FALSE(missingFolder.ok());
    EXPECT_FALSE(missingFolder.error().empty());

    // A target that cannot be replaced keeps what it was, and no temporary file is left.
    std::filesystem::create_directory(dir.file("taken.pdf"));
    EXPECT_FALSE(pdf.saveToFile(dir.file("taken.pdf").string()).ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.pdf")));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        ++entries;
    // These are out.pdf and taken.pdf; a temporary file left behind would make it 3.
    EXPECT_EQ(entries, 2u);
}

} // namespace
} // namespace tarvik
