#include "IniEncoding.h"

#include "core/Cp1250.h"
#include "core/Utf8.h"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t length = decodeUtf8At(bytes, i, cp);
        if (length == 0) {
            appendUtf8(out, kReplacement);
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
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t k) {
        return static_cast<char16_t>(
            static_cast<uint8_t>(bytes[2 * k]) | (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < units; ++k) {
        const char16_t unit = unitAt(k);
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units) {
            const char16_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++k;
                continue;
            }
        }
        appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : char32_t(unit));
    }
    return out;
}

std::string utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&out](char16_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    };
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t length = decodeUtf8At(text, i, cp);
        if (length == 0) {
            cp = kReplacement;
            length = 1;
        }
        if (cp >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
        i += length;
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
