/*
 * Pins down how text in a settings document becomes integers, booleans and floats, and how such
 * values are written back. The first test feeds the bare integer parser; the other two go through
 * an IniDocument, parsed from bytes or filled by the typed writers. Text that does not convert
 * gives no integer from the parser and the caller's default from the typed reads.
 */
#include "settings/IniValues.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarvik;

namespace {

TEST(IniValues, IntegersAreDecimalOr0xHexadecimal)
{
    // Decimal text must fit a signed 32-bit int, so 2147483648 gives nothing, while hexadecimal
    // may fill all 32 bits and wraps: 0xFFFFFFFF reads as -1.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        { "0", 0 },
        { "100", 100 },
        { "-25", -25 },
        { "+7", 7 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "0x1F", 31 },
        { "0XfF", 255 },
        { "0xFFFFFFFF", -1 },
        { "-0x10", -16 },
        { "0x100000000", std::nullopt },
        { "0x", std::nullopt },
        { "0xG", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "12abc", std::nullopt },
        { "1 2", std::nullopt },
        { "yes", std::nullopt },
        { "1.5", std::nullopt },
        { "$10", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseIniInteger(c.text), c.expected);
    }
}

TEST(IniValues, TypedReadsFallBackToTheDefault)
{
    const IniDocument ini = IniDocument::fromBytes("[S]\n"
                                                   "Two=2\n"
                                                   "Yes=yes\n"
                                                   "Zero=0\n"
                                                   "Hex=0x10\n"
                                                   "Quoted=\"42\"\n"
                                                   "Blank=\n"
                                                   "Comma=12,5\n"
                                                   "Point=12.5\n");
    // A boolean is a number other than zero, so 2 is true. The word yes is no number, so either
    // default comes back unchanged.
    EXPECT_TRUE(readIniBool(ini, "S", "Two", false));
    EXPECT_FALSE(readIniBool(ini, "S", "Yes", false));
    EXPECT_TRUE(readIniBool(ini, "S", "Yes", true));
    EXPECT_FALSE(readIniBool(ini, "S", "Zero", true));
    EXPECT_FALSE(readIniBool(ini, "S", "Missing", false));
    EXPECT_EQ(readIniInteger(ini, "S", "Hex", 0), 16);
    EXPECT_EQ(readIniInteger(ini, "S", "Quoted", 0), 42);
    EXPECT_EQ(readIniInteger(ini, "S", "Blank", 7), 7);

    const NumberLocale german { ",", "." };
    const NumberLocale english { ".", "," };
    EXPECT_EQ(readIniFloat(ini, "S", "Comma", 10, german), 12.5);
    // The point is not skipped as a group sign, which would give 125; the whole text is refused
    // and the default 10 returned.
    EXPECT_EQ(readIniFloat(ini, "S", "Point", 10, german), 10);
    EXPECT_EQ(readIniFloat(ini, "S", "Point", 10, english), 12.5);
    EXPECT_EQ(readIniFloat(ini, "S", "Comma", 10, english), 10);
    EXPECT_EQ(readIniFloat(ini, "S", "Yes", 10, english), 10);
}

TEST(IniValues, TypedWritesReadBack)
{
    const NumberLocale german { ",", "." };
    IniDocument ini;
    writeIniInteger(ini, "S", "I", -123);
    writeIniBool(ini, "S", "B", true);
    writeIniFloat(ini, "S", "F", 12.5, german);
    writeIniFloat(ini, "S", "Ten", 10, german);
    // As a double this sum is 0.30000000000000004; the writer must round that noise away and store
    // 0,3.
    writeIniFloat(ini, "S", "Sum", 0.1 + 0.2, german);
    EXPECT_EQ(ini.text(), "[S]\r\nI=-123\r\nB=1\r\nF=12,5\r\nTen=10\r\nSum=0,3\r\n");
    EXPECT_EQ(readIniInteger(ini, "S", "I", 0), -123);
    EXPECT_TRUE(readIniBool(ini, "S", "B", false));
    EXPECT_EQ(readIniFloat(ini, "S", "F", 0, german), 12.5);
}

} // namespace
