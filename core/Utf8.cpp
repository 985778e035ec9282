/*
 * Encodes and decodes UTF-8 one code point at a time and builds the UTF-16 conversions on that.
 * Malformed input doesn't stop a conversion: it yields a replacement character and the work goes
 * on. Utf16Decoder keeps a high surrogate between calls, so finish must follow the last unit or a
 * waiting one is lost.
 */
#include "core/Utf8.h"

#include <cstdint>

namespace tarvik {
namespace {

bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Looks at the length bits alone: 0xC0 or 0xF5 still gets a length here, and decodeUtf8At rejects
// it by the resulting code point.
std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

std::size_t decodeUtf8At(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<uint8_t>(s[i]);
    // The payload bits of the lead byte and the least code point each length may carry (a
    // smaller one is an overlong form).
    static constexpr uint8_t kLeadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    static constexpr char32_t kMinimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const size_t length = utf8SequenceLength(lead);
    // Subtracting from the size, rather than adding to `i`, can't overflow while `i` is inside the
    // text.
    if (length == 0 || length > s.size() - i)
        return 0;
    cp = lead & kLeadBits[length];
    for (size_t k = 1; k < length; ++k) {
        const auto cont = static_cast<uint8_t>(s[i + k]);
        if (!isUtf8Continuation(cont))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (cont & 0x3F);
    }
    if (cp < kMinimum[length] || cp > 0x10FFFF || isSurrogate(cp))
        return 0;
    return length;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string units;
    // Enough for any input: no sequence gives more units than it has bytes.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t length = decodeUtf8At(text, i, cp);
        if (length == 0)
            cp = kReplacementCharacter;
        // Skipping just one byte after an error lets a valid character right behind it still be
        // decoded.
        i += length == 0 ? 1 : length;
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower ten
            // 0x200 give DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

void Utf16Decoder::put(char16_t unit, std::string& out)
{
    if (m_highSurrogate != 0) {
        const char32_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
            return;
        }
        // The waiting surrogate had no partner. The current unit isn't used up by this and is
        // handled below, where it may itself be a high surrogate.
        appendUtf8(out, kReplacementCharacter);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
        m_highSurrogate = unit;
    else
        appendUtf8(out, isSurrogate(unit) ? kReplacementCharacter : char32_t(unit));
}

void Utf16Decoder::finish(std::string& out)
{
    if (m_highSurrogate != 0)
        appendUtf8(out, kReplacementCharacter);
    m_highSurrogate = 0;
}

} // namespace tarvik
