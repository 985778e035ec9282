/*
 * Converts INI bytes to UTF-8 for editing and back again for saving. decodeIniBytes tests the
 * marks first, then validity, and returns the encoding it settled on along with the text;
 * encodeIniText needs that encoding to write the same form and put the mark back. Nothing is kept
 * between calls, so the encoding must travel with the text.
 */
#include "IniEncoding.h"

#include "core/Cp1250.h"
#include "core/Utf8.h"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t length = decodeUtf8At(bytes, i, cp);
        if (length == 0) {
            // One bad byte is replaced and skipped at a time, so decoding picks up again at the
            // next good character: 41 FF FE 42 gives A, two U+FFFD and B.
            appendUtf8(out, kReplacementCharacter);
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    Utf16Decoder decoder;
    // A last odd byte is no unit and is dropped.
    for (size_t k = 0; k + 1 < bytes.size(); k += 2)
        decoder.put(
            static_cast<char16_t>(static_cast<uint8_t>(bytes[k]) | (static_cast<uint8_t>(bytes[k + 1]) << 8)), out);
    decoder.finish(out);
    return out;
}

std::string utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t unit : utf8ToUtf16(text)) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t length = decodeUtf8At(bytes, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

DecodedIniText decodeIniBytes(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16LeBom))
        return { utf16LeToUtf8(bytes.substr(kUtf16LeBom.size())), IniEncoding::Utf16Le };
    // The mark is itself valid UTF-8, so this test has to come before isValidUtf8, or the mark
    // would end up in the text as a character.
    if (bytes.starts_with(kUtf8Bom))
        return { repairUtf8(bytes.substr(kUtf8Bom.size())), IniEncoding::Utf8Bom };
    if (isValidUtf8(bytes))
        return { std::string(bytes), IniEncoding::Utf8 };
    return { cp1250ToUtf8(bytes), IniEncoding::Cp1250 };
}

std::string encodeIniText(std::string_view text, IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Utf16Le:
        return std::string(kUtf16LeBom) + utf8ToUtf16Le(text);
    case IniEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + std::string(text);
    case IniEncoding::Cp1250: {
        // Stay in the code page unless that loses characters, or the bytes would read back as
        // UTF-8 (a changed line held the only bytes that told the two apart).
        std::string bytes = utf8ToCp1250(text);
        // Plain ASCII is the same in both encodings, so bytes == text lets it through. The text Ä…
        // would become C4 85, which reads back as the single character ą, so it is written as
        // UTF-8.
        if (cp1250ToUtf8(bytes) == text && (bytes == text || !isValidUtf8(bytes)))
            return bytes;
        return std::string(text);
    }
    case IniEncoding::Utf8:
        break;
    }
    return std::string(text);
}

} // namespace tarvik
