/*
 * Checks which lines of a values file become stop times, how the rest are counted, and what the
 * summary tells the user. The parameterised cases and the summary tests hand text in memory to
 * forEachImportedValue; the file tests use forEachImportedValueInFile, which adds reading in
 * blocks, progress reports and system errors. Accepted values reach a callback in file order, and
 * the returned ImportSummary holds the counts that importSummaryText turns into words.
 */
#include "project/ValueImport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace tarvik {
namespace {

// The first mark separates decimals, the second groups thousands: 1234.5 is a number under kPoint,
// 1234,5 under kComma.
const NumberLocale kPoint { ".", "," };
const NumberLocale kComma { ",", "." };

// `name` ends up in the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct ImportCase {
    const char* name;
    std::string text;
    NumberLocale locale;
    std::vector<double> expected;
};

void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<ImportCase> importCases()
{
    // A line is taken whole or not at all: a thousands separator gets 1,234.5 skipped, not read as
    // 1234.5 or as 1, and so does a unit as in 5 ms. The upper bound is inclusive, so 13421.772
    // passes while 13421.7721 does not.
    return {
        { "CommaLocaleTakesComma", "12,5\n12.5\n", kComma, { 12.5 } },
        { "PointLocaleTakesPoint", "12,5\n12.5\n", kPoint, { 12.5 } },
        { "ThousandsSeparatorSkippedPoint", "1,234.5\n1234.5\n", kPoint, { 1234.5 } },
        { "ThousandsSeparatorSkippedComma", "1.234,5\n1234,5\n", kComma, { 1234.5 } },
        { "NegativeAndZeroSkipped", "-3\n0\n-0\n", kPoint, {} },
        { "NotFiniteSkipped", "NaN\ninf\n-inf\n1e999\n", kPoint, {} },
        { "AboveTheInstrumentsCountSkipped", "99999999\n13421.7721\n13421.772\n", kPoint, { 13421.772 } },
        { "SmallestPositiveTaken", "0.0008\n", kPoint, { 0.0008 } },
        { "CrLf", "1\r\n2\r\n3\r\n", kPoint, { 1, 2, 3 } },
        { "CrOnly", "1\r2\r3", kPoint, { 1, 2, 3 } },
        { "MixedLineEnds", "1\n2\r\n3\r4\n", kPoint, { 1, 2, 3, 4 } },
        { "NoFinalLineEnd", "7.25", kPoint, { 7.25 } },
        { "EmptyLinesSkipped", "\n\r\n\r\n5\n\n", kPoint, { 5 } },
        { "HeaderUnitAndCommentSkipped", "time\n5 ms\n# 6\n6\n", kPoint, { 6 } },
        { "BlanksAroundAccepted", "  8.5 \n", kPoint, { 8.5 } },
        { "Exponent", "1e2\n", kPoint, { 100 } },
        { "NothingConverts", "a\nb\n", kPoint, {} },
    };
}

class ValueImportTest : public ::testing::TestWithParam<ImportCase> { };

TEST_P(ValueImportTest, AcceptsExactlyTheLocaleNumbers)
{
    std::vector<double> got;
    forEachImportedValue(GetParam().text, GetParam().locale, [&](double v) { got.push_back(v); });
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, ValueImportTest, ::testing::ValuesIn(importCases()),
    [](const auto& info) { return std::string(info.param.name); });

// The file is read in blocks of 1 MiB; a CR LF split between two blocks is one line end.
TEST(ValueImportFileTest, LineEndSplitAcrossBlocksCountsOnce)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("values.txt").toStdString();
    constexpr size_t kBlock = 1 << 20;
    std::string text;
    size_t expected = 0;
    // Each line is 5 bytes, so the loop stops at 209,712 lines or 1,048,560 bytes. The 15 blanks
    // added next leave the text one byte short of the block, which puts the CR in the block's last
    // byte and the LF in the next block's first.
    while (text.size() + 16 < kBlock) {
        text += "1.5\r\n";
        ++expected;
    }
    text.append(kBlock - 1 - text.size(), ' '); // blanks only: an empty line, skipped
    text += "\r\n2\r\n";
    ASSERT_EQ(text[kBlock - 1], '\r');
    ++expected;
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::vector<double> got;
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    const FileResult<ImportSummary> read = forEachImportedValueInFile(
        path, kPoint, [&](double v) { got.push_back(v); },
        [&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(got.size(), expected);
    EXPECT_EQ(read.value().added, expected);
    EXPECT_EQ(read.value().skipped, 0u);
    EXPECT_EQ(got.back(), 2);
    // One report per block, the last one at the end of the file.
    ASSERT_EQ(progress.size(), 2u);
    // The pairs are bytes done and bytes in total: 1,048,576 of 1,048,580, then 1,048,580 of
    // 1,048,580.
    EXPECT_EQ(progress[0], std::make_pair(uint64_t { kBlock }, uint64_t { text.size() }));
    EXPECT_EQ(progress[1], std::make_pair(uint64_t { text.size() }, uint64_t { text.size() }));
}

TEST(ValueImportFileTest, MissingFileGivesTheSystemText)
{
    const FileResult<ImportSummary> read = forEachImportedValueInFile("/nonexistent/values.txt", kPoint, [](double) {});
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.error().empty());
}

// The careless file: impossible values are skipped like junk, and the summary names them.
TEST(ValueImportSummaryTest, CountsAndNamesTheSkippedLines)
{
    const std::string text = "-50\n0\n99999999\nNaN\ninf\n150 ms\njunk\n\n150\n  \n212.5\n";
    std::vector<double> got;
    const ImportSummary summary = forEachImportedValue(text, kPoint, [&](double v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<double> { 150, 212.5 }));
    EXPECT_EQ(summary.added, 2u);
    EXPECT_EQ(summary.skipped, 7u);
    // Only the first five line numbers are kept while `skipped` goes on to 7, and the text shows
    // the difference as an ellipsis.
    EXPECT_EQ(summary.firstSkippedLines, (std::vector<uint64_t> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(importSummaryText(summary, kPoint),
        "Values added: 2\n"
        "Lines skipped: 7 (line numbers: 1, 2, 3, 4, 5, …)\n"
        "A line counts when it holds one stop time in the range 0 < t ≤ 13,421.772 ms.");
}

TEST(ValueImportSummaryTest, Texts)
{
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // The sentence on the valid range appears when a line was skipped or nothing was added, so the
    // empty file gets it without a count of skipped lines.
    const Case cases[] = {
        { "all taken", "100\n200\n", "Values added: 2" },
        { "blank lines are not skipped values", "\n100\n\n", "Values added: 1" },
        { "all listed", "x\n100\ny\n",
            "Values added: 1\nLines skipped: 2 (line numbers: 1, 3)\n"
            "A line counts when it holds one stop time in the range 0 < t ≤ 13,421.772 ms." },
        { "nothing added", "-1\n",
            "No values were added.\nLines skipped: 1 (line numbers: 1)\n"
            "A line counts when it holds one stop time in the range 0 < t ≤ 13,421.772 ms." },
        { "empty file", "",
            "No values were added.\nA line counts when it holds one stop time in the range 0 < t ≤ 13,421.772 ms." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportSummary summary = forEachImportedValue(c.text, kPoint, [](double) {});
        EXPECT_EQ(importSummaryText(summary, kPoint), c.expected);
    }
    // The window's words replace the defaults.
    const ImportSummary summary = forEachImportedValue("a\n", kComma, [](double) {});
    // importSummaryText fills in %1 and %2. The limit inside the range follows the number locale,
    // not the texts: kComma gives 13.421,772.
    const ImportSummaryTexts german { "Hinzugefügte Werte: %1", "Es wurden keine Werte hinzugefügt.",
        "Übersprungene Zeilen: %1 (Zeilennummern: %2)",
        "Eine Zeile zählt, wenn sie eine Stoppzeit im Bereich %1 enthält." };
    EXPECT_EQ(importSummaryText(summary, kComma, german),
        "Es wurden keine Werte hinzugefügt.\nÜbersprungene Zeilen: 1 (Zeilennummern: 1)\n"
        "Eine Zeile zählt, wenn sie eine Stoppzeit im Bereich 0 < t ≤ 13.421,772 ms enthält.");
}

} // namespace
} // namespace tarvik
