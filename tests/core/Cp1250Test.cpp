/*
 * Converts text between UTF-8 and the one-byte code page in both directions, and checks that what
 * cannot be converted turns into question marks instead of stopping the conversion.
 */
#include "core/Cp1250.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Cp1250, CzechLettersRoundTrip)
{
    const std::string text = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const std::string bytes = utf8ToCp1250(text);
    // One byte for each of the 38 characters, accented or not.
    EXPECT_EQ(bytes.size(), 38u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xF8); // ř
    EXPECT_EQ(cp1250ToUtf8(bytes), text);
}

TEST(Cp1250, EveryByteDecodesAndEncodesBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(all)), all);
}

TEST(Cp1250, MissingCharactersAndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1250("a\u4e2db"), "a?b");
    EXPECT_EQ(utf8ToCp1250("\xff\xc3"), "??");
    // A cut-off sequence gives one mark per byte, a valid but missing character one in all.
    EXPECT_EQ(utf8ToCp1250("\xe2\x82"), "??");
    EXPECT_EQ(utf8ToCp1250("\U0001F600"), "?");
}

} // namespace
} // namespace tarvik
