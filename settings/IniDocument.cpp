/*
 * Keeps the INI text as one UTF-8 string and reaches names and values in it through byte offsets.
 * fromBytes decodes the bytes, notes the first line ending and calls index(), which rebuilds the
 * key lines, the sections and the case-folded names. A look-up folds its names, goes from section
 * to key through find() and cuts the value out of the text. setValue edits the text and indexes
 * again, because an edit shifts the offsets after it.
 */
#include "IniDocument.h"

#include "core/QtText.h"
#include "core/Utf8.h"

#include <QString>

namespace tarvik {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Trims blanks inside [begin, end) of `text`.
void trim(std::string_view text, size_t& begin, size_t& end)
{
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Cuts UTF-8 text after `maxChars` characters.
void capCharacters(std::string& text, size_t maxChars)
{
    size_t chars = 0;
    // Counting skips continuation bytes, so the cut falls before a whole character. With maxChars
    // 2, "aéb" (1, 2 and 1 bytes) is cut at offset 3 and leaves "aé".
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUtf8Continuation(static_cast<unsigned char>(text[i])))
            continue;
        if (chars == maxChars) {
            text.resize(i);
            return;
        }
        ++chars;
    }
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool endsWithLineBreak(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

std::string foldIniName(std::string_view name)
{
    if (isAscii(name)) {
        std::string folded(name);
        for (char& c : folded)
            c = asciiLower(c);
        return folded;
    }
    return toUtf8(fromUtf8(name).toCaseFolded());
}

bool iniNamesEqual(std::string_view a, std::string_view b)
{
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (asciiLower(a[i]) != asciiLower(b[i]))
                return false;
        return true;
    }
    // A non-ASCII name can still match an ASCII one: the Kelvin sign folds to "k".
    return foldIniName(a) == foldIniName(b);
}

IniDocument::IniDocument() = default;

IniDocument IniDocument::fromBytes(std::string_view bytes)
{
    IniDocument document;
    if (bytes.size() > kMaxIniFileBytes) {
        document.m_tooLarge = true;
        return document;
    }
    DecodedIniText decoded = decodeIniBytes(bytes);
    document.m_text = std::move(decoded.text);
    document.m_encoding = decoded.encoding;
    // Only the first line ending decides what setValue puts after lines it adds; text without one
    // keeps the CR LF default.
    const size_t lineBreak = document.m_text.find_first_of("\r\n");
    if (lineBreak != std::string::npos) {
        const bool crlf = document.m_text[lineBreak] == '\r' && lineBreak + 1 < document.m_text.size()
            && document.m_text[lineBreak + 1] == '\n';
        document.m_newline = crlf ? "\r\n" : std::string(1, document.m_text[lineBreak]);
    }
    document.index();
    return document;
}

IniDocument::Span IniDocument::addFolded(Span name)
{
    // Folding can change a name's byte length, so folded names get their own buffer. The returned
    // span counts in m_folded and must not go to spanText, which reads m_text.
    const Span folded { m_folded.size(), 0 };
    m_folded += foldIniName(spanText(name));
    return { folded.offset, m_folded.size() - folded.offset };
}

void IniDocument::index()
{
    m_keys.clear();
    m_sections.clear();
    m_folded.clear();
    const std::string_view text = m_text;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lineEnd = text.find_first_of("\r\n", pos);
        size_t next = 0;
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
            next = text.size();
        } else {
            // CR LF counts as one ending: in "a\r\nb" lineEnd is 1 and next is 3, so no empty line
            // appears between.
            next
                = lineEnd + ((text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n') ? 2 : 1);
        }
        const std::string_view line = text.substr(pos, lineEnd - pos); // searches stay within the line
        size_t begin = pos;
        size_t end = lineEnd;
        trim(text, begin, end);
        if (begin < end) {
            bool isSection = false;
            if (text[begin] == '[') {
                // The last "]" closes the name, so "[a]b]" names "a]b"; a "[" without any "]"
                // falls through to the key line branch.
                const size_t closeInLine = line.rfind(']');
                const size_t close = closeInLine == std::string_view::npos ? 0 : pos + closeInLine;
                if (closeInLine != std::string_view::npos && close > begin) {
                    size_t nameBegin = begin + 1;
                    size_t nameEnd = close;
                    trim(text, nameBegin, nameEnd);
                    const Span name { nameBegin, nameEnd - nameBegin };
                    // insertAt starts just below the header, so a section without keys can take
                    // its first one there. A repeated header gets an entry of its own.
                    m_sections.push_back(Section { name, addFolded(name), m_keys.size(), 0, next });
                    isSection = true;
                }
            }
            if (!isSection) {
                KeyLine key;
                key.lineStart = pos;
                key.lineEnd = lineEnd;
                const size_t equalsInLine = line.find('=', begin - pos);
                const size_t equals
                    = equalsInLine == std::string_view::npos ? std::string_view::npos : pos + equalsInLine;
                // For "  Port = 5 " at offset 0, begin is 2, end 10 and equals 7: the name becomes
                // offset 2, length 4, and the value offset 9, length 1.
                size_t nameEnd = (equals != std::string_view::npos && equals < end) ? equals : end;
                size_t nameBegin = begin;
                trim(text, nameBegin, nameEnd);
                key.name = { nameBegin, nameEnd - nameBegin };
                key.folded = addFolded(key.name);
                if (equals != std::string_view::npos && equals < end) {
                    size_t valueBegin = equals + 1;
                    size_t valueEnd = end;
                    trim(text, valueBegin, valueEnd);
                    key.value = Span { valueBegin, valueEnd - valueBegin };
                }
                m_keys.push_back(key);
                // Keys above the first header belong to no section, so look-ups miss them. Moving
                // insertAt only on key lines keeps blank lines before the next header below an
                // added key.
                if (!m_sections.empty()) {
                    ++m_sections.back().keyCount;
                    m_sections.back().insertAt = next;
                }
            }
        }
        pos = next;
    }
    m_firstSection.clear();
    const std::string_view folded = m_folded;
    // try_emplace ignores a name already present, which makes the first of repeated sections win.
    for (size_t i = 0; i < m_sections.size(); ++i)
        m_firstSection.try_emplace(
            std::string(folded.substr(m_sections[i].folded.offset, m_sections[i].folded.length)), i);
}

const IniDocument::Section* IniDocument::findSection(std::string_view foldedName) const
{
    const auto found = m_firstSection.find(std::string(foldedName));
    return found == m_firstSection.end() ? nullptr : &m_sections[found->second];
}

const IniDocument::KeyLine* IniDocument::findKey(const Section& section, std::string_view foldedName) const
{
    const std::string_view folded = m_folded;
    // A section's keys are contiguous in m_keys; scanning forward returns the first duplicate.
    for (size_t i = section.firstKey; i < section.firstKey + section.keyCount; ++i)
        if (folded.substr(m_keys[i].folded.offset, m_keys[i].folded.length) == foldedName)
            return &m_keys[i];
    return nullptr;
}

const IniDocument::KeyLine* IniDocument::find(
    std::string_view section, std::string_view key, const Section** inSection) const
{
    const Section* found = findSection(foldIniName(section));
    // Handed back even when the key is missing, so setValue can tell a missing key from a missing
    // section.
    if (inSection)
        *inSection = found;
    return found ? findKey(*found, foldIniName(key)) : nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const KeyLine* line = find(section, key, nullptr);
    if (!line || !line->value)
        return std::nullopt;
    std::string_view raw = spanText(*line->value);
    // The size test keeps a lone quotation mark, which is its own first and last character. Blanks
    // inside the quotation marks survive, as trimming was done in index().
    if (raw.size() >= 2 && isQuote(raw.front()) && raw.back() == raw.front())
        raw = raw.substr(1, raw.size() - 2);
    std::string result(raw);
    capCharacters(result, kMaxIniValueChars);
    return result;
}

std::string IniDocument::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> found = value(section, key);
    return found ? std::move(*found) : std::string(defaultValue);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string written(value);
    for (char& c : written)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Mirrors what value() strips: 'a' is written as "'a'" and loses just the outer pair when
    // read.
    const bool needsQuotes = !written.empty()
        && (isBlank(written.front()) || isBlank(written.back())
            || (written.size() >= 2 && isQuote(written.front()) && written.back() == written.front()));
    if (needsQuotes)
        written = '"' + written + '"';

    const Section* found = nullptr;
    const KeyLine* line = find(section, key, &found);
    if (found) {
        if (line) {
            // Keep the indentation and the key's own spelling.
            const size_t keyEnd = line->name.offset + line->name.length;
            // The name's offsets are in the old text, so the new line is built before the replace.
            // "  Port = 5" set to 7 becomes "  Port=7"; the line ending lies outside the replaced
            // range.
            std::string replacement = m_text.substr(line->lineStart, keyEnd - line->lineStart) + "=" + written;
            m_text.replace(line->lineStart, line->lineEnd - line->lineStart, replacement);
        } else {
            std::string inserted;
            size_t at = found->insertAt;
            // When the section's last line ends the file without a line break, the new key would
            // otherwise run on from it.
            if (at == m_text.size() && !m_text.empty() && !endsWithLineBreak(m_text))
                inserted += m_newline;
            inserted += std::string(key) + "=" + written + m_newline;
            m_text.insert(at, inserted);
        }
    } else {
        std::string appended;
        if (!m_text.empty()) {
            if (!endsWithLineBreak(m_text))
                appended += m_newline;
            appended += m_newline;
        }
        appended += "[" + std::string(section) + "]" + m_newline + std::string(key) + "=" + written + m_newline;
        m_text += appended;
    }
    index();
}

std::vector<IniDocument::KeyName> IniDocument::keyNames() const
{
    std::vector<KeyName> names;
    names.reserve(m_keys.size());
    size_t section = 0;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        // Both lists are in file order, so one forward walk suffices. With keys 0 and 1 in the
        // first section, none in the second and key 2 in the third, i = 2 steps over both earlier
        // ones.
        while (section < m_sections.size() && m_sections[section].firstKey + m_sections[section].keyCount <= i)
            ++section;
        const bool inSection = section < m_sections.size() && m_sections[section].firstKey <= i;
        names.push_back({ inSection ? std::string(spanText(m_sections[section].name)) : std::string(),
            std::string(spanText(m_keys[i].name)), m_keys[i].value.has_value() });
    }
    return names;
}

std::string IniDocument::toBytes() const
{
    return encodeIniText(m_text, m_encoding);
}

} // namespace tarvik
