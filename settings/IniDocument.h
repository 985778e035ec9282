#pragma once
// An INI (profile) file held in memory, read and changed with the rules of the Windows profile
// functions, so files written by hand or by older versions of the program read the same:
//
// - A section starts at a line whose first non-blank character is "[" and that has a "]";
//   the name is what lies between them, blanks trimmed. Any other non-blank line is a key
//   line: the key is the text before the first "=", trimmed; the value the text after it.
//   A line without "=" is a key without a value (a look-up of it gives the default). There is
//   no comment syntax: ";..." lines are keys no look-up asks for, and are kept like any line.
// - Section and key names are matched without regard to case; the first section of a name
//   and the first key of a name within it count.
// - A value is trimmed of blanks, then one pair of enclosing quotation marks ("..." or '...')
//   is dropped, then it is cut to 2047 characters.
// - setValue changes that one key in place, or adds it after the last line of its section,
//   or adds the section at the end of the file; every other line, key, section and comment
//   keeps its bytes and its line ending.
//
// Lines end with CR LF, LF or a lone CR. The text is kept as UTF-8 and written back in the
// encoding it came in (IniEncoding.h). Input larger than kMaxIniFileBytes is not read at all
// (the document is empty and reports tooLarge()).

#include "settings/IniEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik {

// The longest value a look-up returns, in characters (the profile functions' 2048-character
// buffer with its terminating zero).
inline constexpr size_t kMaxIniValueChars = 2047;

// Settings and language files are a few kilobytes; this cap keeps a stray huge file from
// taking the program's memory.
inline constexpr size_t kMaxIniFileBytes = 1024 * 1024;

class IniDocument {
public:
    // An empty document, as for a file that does not exist yet: UTF-8, lines ending in CR LF.
    IniDocument();

    // Never fails; see the rules above.
    static IniDocument fromBytes(std::string_view bytes);

    // The value of [section] key, or nothing when the section, the key or its "=" is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The value, or `defaultValue` when it is missing. An empty value is a value.
    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // Sets [section] key to `value`. Line breaks in the value become blanks (they would start
    // new lines, keys or sections); a value that would not read back as written (blanks at
    // either end, or enclosing quotation marks) is written inside quotation marks.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    struct KeyName {
        std::string section; // empty for keys before the first section
        std::string key;
        bool hasValue = false;
    };
    // Every key line in file order, with the section it lies in (duplicates included).
    std::vector<KeyName> keyNames() const;

    // The file's bytes in its encoding.
    std::string toBytes() const;

    // The text as UTF-8, without a byte-order mark.
    const std::string& text() const { return m_text; }
    IniEncoding encoding() const { return m_encoding; }
    bool tooLarge() const { return m_tooLarge; }

private:
    struct Span {
        size_t offset = 0;
        size_t length = 0;
    };
    struct KeyLine {
        size_t lineStart = 0;
        size_t lineEnd = 0; // before the line ending
        Span name;
        Span folded;               // the name case-folded, in m_folded
        std::optional<Span> value; // after "=", trimmed
    };
    struct Section {
        Span name;
        Span folded;
        size_t firstKey = 0; // index into m_keys
        size_t keyCount = 0;
        size_t insertAt = 0; // text offset after the section's last non-blank line
    };

    void index();
    Span addFolded(Span name);
    const Section* findSection(std::string_view foldedName) const;
    const KeyLine* findKey(const Section& section, std::string_view foldedName) const;
    const KeyLine* find(std::string_view section, std::string_view key, const Section** inSection) const;
    std::string_view spanText(Span span) const { return std::string_view(m_text).substr(span.offset, span.length); }

    std::string m_text;
    IniEncoding m_encoding = IniEncoding::Utf8;
    std::string m_newline = "\r\n";
    bool m_tooLarge = false;
    // Names are compared case-folded; folding each once keeps look-ups in big files fast.
    std::string m_folded;
    std::vector<KeyLine> m_keys;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, size_t> m_firstSection; // folded name -> index
};

// Case-insensitive comparison of section and key names (Unicode-aware beyond ASCII).
bool iniNamesEqual(std::string_view a, std::string_view b);

// The case-folded form names are compared in.
std::string foldIniName(std::string_view name);

} // namespace tarvik
