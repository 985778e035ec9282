// How the bytes of a values file become the import's 8-bit text: byte-order marks, UTF-16 in
// both orders, UTF-8 with and without a mark, 8-bit text as it was; each whole and fed one byte
// at a time, since a block may end anywhere inside a mark or a character.

#include "project/ImportTextDecoder.h"
#include "project/ValueImport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text; // Windows-1250
};

std::string utf16(const std::u16string& text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string { low, high } : std::string { high, low };
    }
    return bytes;
}

const std::vector<DecodeCase>& decodeCases()
{
    static const std::vector<DecodeCase> cases {
        { "plain ASCII", "100\n101\n", "100\n101\n" },
        { "UTF-8 mark",
            "\xEF\xBB\xBF"
            "100\n101\n",
            "100\n101\n" },
        { "UTF-8 mark only", "\xEF\xBB\xBF", "" },
        { "UTF-8 without mark",
            "1\xC2\xA0"
            "234,5 \xC2\xB5s\n",
            "1\xA0"
            "234,5 \xB5s\n" },
        { "UTF-8 character not in the code page", "\xE2\x82\xAC\xF0\x9F\x98\x80\n", "\x80?\n" },
        { "8-bit text stays", "\xB5s\n12\n", "\xB5s\n12\n" },
        { "UTF-16 LE", utf16(u"100\r\n101\u00a0ms\n", true), "100\r\n101\xA0ms\n" },
        { "UTF-16 BE", utf16(u"100\n\u00b5s\n", false), "100\n\xB5s\n" },
        { "UTF-16 surrogate pair", utf16(u"\U0001F600\n5", true), "?\n5" },
        { "UTF-16 unpaired surrogate", utf16(std::u16string(u"1") + char16_t(0xD800) + u"2", true), "1?2" },
        { "UTF-16 odd last byte", utf16(u"7", true) + "\x01", "7?" },
        { "short 8-bit file", "\xFF", "\xFF" },
    };
    return cases;
}

TEST(ImportTextDecoder, WholeAndByteByByte)
{
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeImportText(c.bytes), c.text);
        ImportTextDecoder decoder;
        std::string pieces;
        for (char byte : c.bytes)
            pieces += decoder.decode(std::string_view(&byte, 1), false);
        pieces += decoder.decode({}, true);
        EXPECT_EQ(pieces, c.text);
    }
}

// The first value behind a byte-order mark counts, and a UTF-16 file gives its values.
TEST(ImportTextDecoder, EveryValueOfAnEncodedFileIsRead)
{
    QTemporaryDir dir;
    const NumberLocale point { ".", "," };
    for (const std::string& bytes : { std::string("\xEF\xBB\xBF"
                                                  "100\n101\n102\n"),
             utf16(u"100\r\n101\r\n102\r\n", true), utf16(u"100\n101\n102", false) }) {
        const std::string path = dir.filePath("values.txt").toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        std::vector<double> values;
        const auto read = forEachImportedValueInFile(path, point, [&](double v) { values.push_back(v); });
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(values, (std::vector<double> { 100, 101, 102 }));
    }
}

// More than the cap is refused, whether the size is known before (a file) or not (a FIFO).
TEST(ImportTextDecoder, InputsLargerThanTheCapAreRefused)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("large.txt").toStdString();
    std::ofstream(path, std::ios::binary) << "1\n";
    std::filesystem::resize_file(path, kMaxImportBytes + 1);
    const auto read = forEachImportedValueInFile(path, { ".", "," }, [](double) {});
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("256 MiB"), std::string::npos) << read.error();
}

} // namespace
} // namespace tarvik
