/*
 * Pins the text of the table: as one string against a stored file, row by row for its shape, and
 * once more after it has been written to disk. vlcTableText builds the text for a locale and
 * writeVlcTable saves that same text; the local helpers split it at CR LF and read files back
 * unchanged.
 */
#include "project/VlcTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tarvik {
namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    // Text after the last CR LF is not in `out`. `start` equals the size only when there is none:
    // for two one-letter lines, each with CR LF, both are 6.
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return out;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(VlcTableTest, MatchesTheGoldenFileByteForByte)
{
    const std::string golden = readFile(TARVIK_PROJECT_TEST_DATA "/vlc_table_point.csv");
    ASSERT_FALSE(golden.empty());
    const std::string text = vlcTableText({ ".", "," });
    // With four iterators std::mismatch stops at the end of the shorter text, so extra bytes at
    // the end of the golden file are caught only by the size check.
    const auto mismatch = std::mismatch(text.begin(), text.end(), golden.begin(), golden.end());
    EXPECT_EQ(text.size(), golden.size());
    EXPECT_TRUE(mismatch.first == text.end()) << "first difference at byte " << (mismatch.first - text.begin());
}

TEST(VlcTableTest, HeaderAndFiveHundredLinesInTimeOrder)
{
    const auto rows = lines(vlcTableText({ ".", "," }));
    ASSERT_EQ(rows.size(), 501u);
    EXPECT_EQ(rows[0], "time[ms]; d=14mm; d=14mm(Non_Industrial); d=30mm; d=40mm; d=41mm");
    EXPECT_EQ(rows[1], "001; 100.00; 100.00; 130.00; 210.00; 851.60");
    EXPECT_EQ(rows[500], "500; 800.00; 1075.00; 928.00; 1008.00; 1650.00");
    for (size_t t = 1; t <= 500; ++t) {
        SCOPED_TRACE(rows[t]);
        // The time is padded to three digits, so the first three characters are the number: 001
        // gives 1.
        const std::string time = rows[t].substr(0, 3);
        EXPECT_EQ(std::stoi(time), static_cast<int>(t));
        // Columns d=40 and d=41 follow different branches of the formula for every t.
        std::vector<std::string> cols;
        std::istringstream in(rows[t]);
        for (std::string col; std::getline(in, col, ';');)
            cols.push_back(col);
        ASSERT_EQ(cols.size(), 6u);
        EXPECT_NE(cols[4], cols[5]);
    }
}

TEST(VlcTableTest, CommaLocaleWritesDecimalCommas)
{
    const auto rows = lines(vlcTableText({ ",", "." }));
    EXPECT_EQ(rows[1], "001; 100,00; 100,00; 130,00; 210,00; 851,60");
    EXPECT_EQ(rows[500], "500; 800,00; 1075,00; 928,00; 1008,00; 1650,00");
}

TEST(VlcTableTest, WritesTheFileAndReportsAFolderThatIsNotThere)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("table.csv").toStdString();
    ASSERT_TRUE(writeVlcTable(path, { ",", "." }));
    EXPECT_EQ(readFile(path), vlcTableText({ ",", "." }));
    auto failed = writeVlcTable(dir.filePath("no/such/table.csv").toStdString(), { ".", "," });
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error().empty());
}

} // namespace
} // namespace tarvik
