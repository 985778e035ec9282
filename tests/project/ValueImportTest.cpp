#include "project/ValueImport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace tarvik {
namespace {

const NumberLocale kPoint { ".", "," };
const NumberLocale kComma { ",", "." };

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
    return {
        { "CommaLocaleTakesComma", "12,5\n12.5\n", kComma, { 12.5 } },
        { "PointLocaleTakesPoint", "12,5\n12.5\n", kPoint, { 12.5 } },
        { "ThousandsSeparatorSkippedPoint", "1,234.5\n1234.5\n", kPoint, { 1234.5 } },
        { "ThousandsSeparatorSkippedComma", "1.234,5\n1234,5\n", kComma, { 1234.5 } },
        { "NegativeAndZero", "-3\n0\n", kPoint, { -3, 0 } },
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
    const FileStatus read = forEachImportedValueInFile(
        path, kPoint, [&](double v) { got.push_back(v); },
        [&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(got.size(), expected);
    EXPECT_EQ(got.back(), 2);
    // One report per block, the last one at the end of the file.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0], std::make_pair(uint64_t { kBlock }, uint64_t { text.size() }));
    EXPECT_EQ(progress[1], std::make_pair(uint64_t { text.size() }, uint64_t { text.size() }));
}

TEST(ValueImportFileTest, MissingFileGivesTheSystemText)
{
    const FileStatus read = forEachImportedValueInFile("/nonexistent/values.txt", kPoint, [](double) {});
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.error().empty());
}

} // namespace
} // namespace tarvik
