/*
 * Pins down how ini bytes are decoded, searched, edited and encoded again. The tests work on byte
 * strings in memory: fromBytes() detects the encoding and takes in the lines, value() searches
 * them, setValue() changes one line, and toBytes() gives the whole file back. Names and values
 * cross this interface as UTF-8, whatever the file uses. The encoding found on reading also
 * governs writing, except where keeping it would lose or change a character.
 */
#include "settings/IniDocument.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using tarvik::IniDocument;
using tarvik::IniEncoding;
using tarvik::test::firstDifference;

namespace {

// An expected nullopt means that there is no value, which is not the same as an empty one: "K="
// gives "", while "K" alone gives nullopt. The file is a std::string so that it can hold NUL
// bytes.
struct LookupCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Writes each code unit low byte first, so "ö" (U+00F6) becomes F6 00. Units are copied unchecked,
// which lets a case contain half of a surrogate pair.
std::string utf16le(std::u16string_view text, bool bom = true)
{
    std::string bytes = bom ? "\xFF\xFE" : "";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(IniDocument, LooksUpValuesAsTheProfileFunctionsDo)
{
    // Of two sections with the same name just the first is searched, so a K in the second [S] is
    // not found. The case with a NUL byte passes its lengths, 10 and 3, because a string built
    // from a bare literal would end at the NUL.
    const LookupCase cases[] = {
        { "plain", "[S]\nK=v\n", "S", "K", "v" },
        { "names ignore case", "[settings]\nlanguage=Deutsch\n", "Settings", "Language", "Deutsch" },
        { "blanks around names and value", "  [ S ]  \n\t K \t=  v w \t\n", "S", "K", "v w" },
        { "double quotes dropped", "[S]\nK=\"quoted\"\n", "S", "K", "quoted" },
        { "single quotes dropped", "[S]\nK='quoted'\n", "S", "K", "quoted" },
        { "only one pair dropped", "[S]\nK=\"\"x\"\"\n", "S", "K", "\"x\"" },
        { "quotes inside blanks dropped", "[S]\nK=  \" a \"  \n", "S", "K", " a " },
        { "unbalanced quote kept", "[S]\nK=\"open\n", "S", "K", "\"open" },
        { "mixed quotes kept", "[S]\nK=\"x'\n", "S", "K", "\"x'" },
        { "lone quote kept", "[S]\nK=\"\n", "S", "K", "\"" },
        { "empty value is a value", "[S]\nK=\n", "S", "K", "" },
        { "key without = has no value", "[S]\nK\n", "S", "K", std::nullopt },
        { "first = splits", "[S]\nK=a=b\n", "S", "K", "a=b" },
        { "missing key", "[S]\nK=v\n", "S", "X", std::nullopt },
        { "missing section", "[S]\nK=v\n", "T", "K", std::nullopt },
        { "key of another section", "[S]\nK=v\n[T]\nX=w\n", "T", "K", std::nullopt },
        { "keys before any section belong to none", "K=v\n[S]\n", "S", "K", std::nullopt },
        { "first of duplicate keys", "[S]\nK=1\nK=2\n", "S", "K", "1" },
        { "first of duplicate sections", "[S]\nA=1\n[S]\nK=2\n", "S", "K", std::nullopt },
        { "CR LF line ends", "[S]\r\nK=v\r\n", "S", "K", "v" },
        { "lone CR line ends", "[S]\rK=v\rL=w", "S", "L", "w" },
        { "no line end at the end", "[S]\nK=v", "S", "K", "v" },
        { "comment lines are keys nobody asks for", "[S]\n;K=old\nK=v\n", "S", "K", "v" },
        { "section header with trailing text", "[S] ; note\nK=v\n", "S", "K", "v" },
        { "bracket without close is a key line", "[S]\n[T\nK=v\n", "S", "K", "v" },
        { "section name with spaces", "[Windows Positions]\nMainWindowLeft=5\n", "windows positions", "mainwindowleft",
            "5" },
        { "non-ASCII names ignore case", "[ÄRGER]\nSCHLÜSSEL=ja\n", "ärger", "schlüssel", "ja" },
        { "UTF-16 LE with mark", utf16le(u"[S]\r\nK=Größe\r\n"), "S", "K", "Größe" },
        { "UTF-16 odd byte count", utf16le(u"[S]\nK=v\n") + "X", "S", "K", "v" },
        { "UTF-16 surrogate pair", utf16le(u"[S]\nK=\U0001F600\n"), "S", "K", "\U0001F600" },
        { "UTF-16 unpaired surrogate", utf16le(u"[S]\nK=a\xD800z\n"), "S", "K", "a\uFFFDz" },
        { "UTF-8 with mark", "\xEF\xBB\xBF[S]\nK=Größe\n", "S", "K", "Größe" },
        { "UTF-8 without mark", "[S]\nK=Größe\n", "S", "K", "Größe" },
        { "Windows-1250",
            "[S]\nK=\x8A"
            "koda \xE8\xE1st\n",
            "S", "K", "Škoda část" },
        { "NUL byte inside a value", std::string("[S]\nK=a\0b\n", 10), "S", "K", std::string("a\0b", 3) },
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IniDocument ini = IniDocument::fromBytes(c.file);
        EXPECT_EQ(ini.value(c.section, c.key), c.expected);
    }
}

TEST(IniDocument, DetectsEncodings)
{
    // Plain ASCII would read the same in Windows-1250; it counts as UTF-8, so characters added
    // later are written as UTF-8.
    EXPECT_EQ(IniDocument::fromBytes("[S]\nK=v\n").encoding(), IniEncoding::Utf8);
    EXPECT_EQ(IniDocument::fromBytes("\xEF\xBB\xBF[S]").encoding(), IniEncoding::Utf8Bom);
    EXPECT_EQ(IniDocument::fromBytes(utf16le(u"[S]")).encoding(), IniEncoding::Utf16Le);
    // E8 opens a three-byte sequence in UTF-8, but nothing follows it. Bytes that are not valid
    // UTF-8 are taken as Windows-1250.
    EXPECT_EQ(IniDocument::fromBytes("K=\xE8").encoding(), IniEncoding::Cp1250);
    // Overlong and surrogate forms are not UTF-8.
    EXPECT_EQ(IniDocument::fromBytes("K=\xC0\xAF").encoding(), IniEncoding::Cp1250);
    // These three bytes would decode to U+D800, half of a surrogate pair.
    EXPECT_EQ(IniDocument::fromBytes("K=\xED\xA0\x80").encoding(), IniEncoding::Cp1250);
}

TEST(IniDocument, CutsValuesAt2047Characters)
{
    const std::string longValue(3000, 'x');
    IniDocument ini = IniDocument::fromBytes("[S]\nK=" + longValue + "\n");
    EXPECT_EQ(ini.value("S", "K")->size(), 2047u);

    // Characters, not bytes: a two-byte character is never split.
    std::string umlauts;
    for (int i = 0; i < 2100; ++i)
        umlauts += "ä";
    // 2100 characters make 4200 bytes, of which 2047 characters, or 4094 bytes, remain.
    ini = IniDocument::fromBytes("[S]\nK=" + umlauts + "\n");
    EXPECT_EQ(ini.value("S", "K")->size(), 2047u * 2);

    // The quotes go before the cut.
    ini = IniDocument::fromBytes("[S]\nK=\"" + longValue + "\"\n");
    // Cutting first would leave the opening quote and 2046 letters. With its partner gone, that
    // quote would then be kept as part of the value.
    EXPECT_EQ(*ini.value("S", "K"), std::string(2047, 'x'));
}

TEST(IniDocument, JunkGivesNoValuesAndNoCrash)
{
    std::string binary;
    // The same bytes on every run. 7919 leaves 239 modulo 256, an odd step, so the sequence 0,
    // 239, 222 and so on passes through all 256 byte values, 16 times over.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    const std::string longLine(900 * 1024, 'a');
    // One byte over the limit, the smallest input that has to be refused as too large.
    const std::string oversized(tarvik::kMaxIniFileBytes + 1, '[');
    const std::string manyBrackets = std::string(200000, '[') + "]";
    // No "[a" line has its closing bracket. A search that ran on past the line end would go from
    // each of 100,000 lines to the one "]" near the end, about 15 billion steps in all. The
    // section after them must still be found.
    const std::string manyLines = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i)
            s += "[a\n";
        return s + "[S]\nK=v\n";
    }();
    struct {
        const char* name;
        const std::string& bytes;
    } inputs[] = {
        { "binary", binary },
        { "one long line", longLine },
        { "oversized", oversized },
        { "brackets without close", manyBrackets },
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        const IniDocument ini = IniDocument::fromBytes(input.bytes);
        // Expects no value at all; an empty string would fail here too.
        EXPECT_FALSE(ini.value("Settings", "Language"));
    }
    EXPECT_TRUE(IniDocument::fromBytes(oversized).tooLarge());
    EXPECT_EQ(IniDocument::fromBytes(manyLines).value("S", "K"), "v");
}

// The expected result is the whole file, so a change to any line other than the one written shows
// up as well.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(IniDocument, WritesOneKeyAndKeepsEverythingElse)
{
    // Reading strips outer blanks and then one pair of quotes, so a value with either at its ends
    // is written inside an extra pair: "x" with its quotes becomes K=""x"". A changed line keeps
    // its indentation, but the blanks around "=" and the trailing "; old" go, as they belong to
    // the old value. An empty file gets CR LF line ends.
    const WriteCase cases[] = {
        { "new file", "", "Settings", "Language", "English", "[Settings]\r\nLanguage=English\r\n" },
        { "change in place, other lines kept",
            "; my notes\n[Other]\nx = 1\n\n[settings]\n  LANGUAGE = Deutsch ; old\nSoundFile=a.wav\n", "Settings",
            "Language", "English", "; my notes\n[Other]\nx = 1\n\n[settings]\n  LANGUAGE=English\nSoundFile=a.wav\n" },
        { "add key after the section's last line, before blank lines", "[Settings]\nA=1\n\n[Other]\nB=2\n", "Settings",
            "Language", "English", "[Settings]\nA=1\nLanguage=English\n\n[Other]\nB=2\n" },
        { "add key to an empty section", "[Settings]\n[Other]\n", "Settings", "K", "v", "[Settings]\nK=v\n[Other]\n" },
        { "add key to a last section without line end", "[Settings]\nA=1", "Settings", "K", "v",
            "[Settings]\nA=1\nK=v\n" },
        { "add section at the end", "[Other]\nB=2\n", "Settings", "K", "v", "[Other]\nB=2\n\n[Settings]\nK=v\n" },
        { "add section after a last line without line end", "[Other]\nB=2", "Settings", "K", "v",
            "[Other]\nB=2\n\n[Settings]\nK=v\n" },
        { "the file's own line ends", "[Other]\r\nB=2\r\n", "Other", "C", "3", "[Other]\r\nB=2\r\nC=3\r\n" },
        { "key without = gets its value", "[S]\nK\n", "S", "K", "v", "[S]\nK=v\n" },
        { "line breaks in a value become blanks", "", "S", "K", "a\r\nb", "[S]\r\nK=a  b\r\n" },
        { "blanks at the ends are quoted", "", "S", "K", " x ", "[S]\r\nK=\" x \"\r\n" },
        { "enclosing quotes are quoted", "", "S", "K", "\"x\"", "[S]\r\nK=\"\"x\"\"\r\n" },
        { "inner quotes as they are", "", "S", "K", "a \"b\" c", "[S]\r\nK=a \"b\" c\r\n" },
        { "only the first duplicate changes", "[S]\nK=1\nK=2\n", "S", "K", "3", "[S]\nK=3\nK=2\n" },
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument ini = IniDocument::fromBytes(c.before);
        ini.setValue(c.section, c.key, c.value);
        EXPECT_EQ(firstDifference(ini.toBytes(), c.after), "");
        // What was written reads back as it was given (line breaks aside).
        if (std::string_view(c.value).find_first_of("\r\n") == std::string_view::npos) {
            EXPECT_EQ(ini.value(c.section, c.key), c.value);
        }
    }
}

TEST(IniDocument, WritesBackInTheFilesEncoding)
{
    IniDocument utf16 = IniDocument::fromBytes(utf16le(u"[S]\r\nA=Größe\r\n"));
    utf16.setValue("S", "B", "Maß");
    // The added line takes on the CR LF ends as well as the two-byte units of the file.
    EXPECT_EQ(utf16.toBytes(), utf16le(u"[S]\r\nA=Größe\r\nB=Maß\r\n"));

    IniDocument withMark = IniDocument::fromBytes("\xEF\xBB\xBF[S]\n");
    withMark.setValue("S", "K", "ü");
    EXPECT_EQ(withMark.toBytes(), "\xEF\xBB\xBF[S]\nK=ü\n");

    IniDocument cp1250 = IniDocument::fromBytes("[S]\nA=\xE8\n");
    cp1250.setValue("S", "B", "ř");
    // In Windows-1250 "ř" is the single byte F8, and the untouched E8 stays as it was.
    EXPECT_EQ(cp1250.toBytes(), "[S]\nA=\xE8\nB=\xF8\n");
    // A character the code page lacks would be lost: the file becomes UTF-8 instead.
    cp1250.setValue("S", "C", "€→");
    // The arrow forces the change, as Windows-1250 does have "€". The older values are converted
    // along with it: "č" was the byte E8 and is now two bytes.
    EXPECT_EQ(cp1250.toBytes(), "[S]\nA=č\nB=ř\nC=€→\n");
    EXPECT_EQ(IniDocument::fromBytes(cp1250.toBytes()).value("S", "A"), "č");

    // "\xC3\xA9" is "Ă©" here; once the line that was not UTF-8 is gone, the file must not read
    // back as UTF-8 "é".
    IniDocument ambiguous = IniDocument::fromBytes("[S]\nA=\xE8\nB=\xC3\xA9\n");
    EXPECT_EQ(ambiguous.value("S", "B"), "Ă©");
    // Removes the E8 that marked the file as Windows-1250. The C3 A9 left over is valid UTF-8, so
    // writing the same bytes again would change what B means. The check below asks only that B
    // survives a round trip, not for a certain encoding.
    ambiguous.setValue("S", "A", "x");
    EXPECT_EQ(IniDocument::fromBytes(ambiguous.toBytes()).value("S", "B"), "Ă©");
}

TEST(IniDocument, ListsItsKeys)
{
    // Entries come in file order. K0 stands before any section and gets an empty section name,
    // [Empty] adds no entry, and K2 is listed although it has no "=".
    const IniDocument ini = IniDocument::fromBytes("K0=1\n[A]\nK1=1\n[Empty]\n[B]\nK2\n");
    const auto names = ini.keyNames();
    // Stops the test on a wrong count, since the lines below index up to names[2].
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].section, "");
    EXPECT_EQ(names[1].section, "A");
    EXPECT_EQ(names[1].key, "K1");
    EXPECT_EQ(names[2].section, "B");
    EXPECT_FALSE(names[2].hasValue);
}

} // namespace
