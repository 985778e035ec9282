#include "project/ImportTextDecoder.h"

#include "core/Cp1250.h"
#include "core/Utf8.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// How many bytes at the end of `bytes` may be the start of a UTF-8 sequence that the next block
// completes: a lead byte with fewer continuation bytes behind it than it announces.
size_t cutSequenceLength(std::string_view bytes)
{
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (isUtf8Continuation(c))
            continue; // look further back
        const size_t length = std::max<size_t>(utf8SequenceLength(c), 1);
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

std::string ImportTextDecoder::decode(std::string_view block, bool final)
{
    if (m_encoding == Encoding::Unknown) {
        m_pending.append(block);
        // A mark is at most three bytes; fewer are enough once they cannot begin one.
        const std::string_view head = m_pending;
        const bool mayBeMark = head.size() < 3
            && (kUtf8Bom.starts_with(head) || kUtf16LeBom.starts_with(head.substr(0, 2))
                || kUtf16BeBom.starts_with(head.substr(0, 2)));
        if (mayBeMark && !final && head.size() < 3)
            return {};
        std::string bytes = std::move(m_pending);
        m_pending.clear();
        std::string_view rest = bytes;
        if (rest.starts_with(kUtf8Bom)) {
            m_encoding = Encoding::Utf8;
            rest.remove_prefix(kUtf8Bom.size());
        } else if (rest.starts_with(kUtf16LeBom)) {
            m_encoding = Encoding::Utf16Le;
            rest.remove_prefix(kUtf16LeBom.size());
        } else if (rest.starts_with(kUtf16BeBom)) {
            m_encoding = Encoding::Utf16Be;
            rest.remove_prefix(kUtf16BeBom.size());
        } else {
            m_encoding = Encoding::Utf8OrEightBit;
        }
        return decode(rest, final);
    }
    switch (m_encoding) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return decodeUtf16(block, final);
    case Encoding::Utf8:
        return decodeUtf8(block, final, true);
    case Encoding::Utf8OrEightBit:
        return decodeUtf8(block, final, false);
    default:
        return std::string(block);
    }
}

std::string ImportTextDecoder::decodeUtf8(std::string_view block, bool final, bool strict)
{
    std::string bytes = std::move(m_pending);
    m_pending.clear();
    bytes.append(block);
    if (!final) {
        const size_t cut = cutSequenceLength(bytes);
        m_pending.assign(bytes, bytes.size() - cut, cut);
        bytes.resize(bytes.size() - cut);
    }
    bool ascii = true;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const size_t length = decodeUtf8At(bytes, i, cp);
        if (length == 0 && !strict) {
            // 8-bit text: this block and all that follow are taken as they are.
            m_encoding = Encoding::EightBit;
            bytes.append(m_pending);
            m_pending.clear();
            return bytes;
        }
        ascii = ascii && length == 1 && cp < 0x80;
        i += length == 0 ? 1 : length;
    }
    return ascii ? bytes : utf8ToCp1250(bytes);
}

std::string ImportTextDecoder::decodeUtf16(std::string_view block, bool final)
{
    std::string bytes = std::move(m_pending);
    m_pending.clear();
    bytes.append(block);
    const bool littleEndian = m_encoding == Encoding::Utf16Le;
    std::string utf8;
    utf8.reserve(bytes.size() / 2);
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<uint8_t>(bytes[i]);
        const auto second = static_cast<uint8_t>(bytes[i + 1]);
        m_utf16.put(static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second), utf8);
    }
    if (i < bytes.size())
        m_pending.assign(bytes, i, std::string::npos);
    if (final) {
        // A waiting high surrogate and a last odd byte are one character cut short.
        const size_t decoded = utf8.size();
        m_utf16.finish(utf8);
        if (utf8.size() == decoded && !m_pending.empty())
            appendUtf8(utf8, kReplacementCharacter);
        m_pending.clear();
    }
    // The code page has no replacement character: it becomes "?".
    return utf8ToCp1250(utf8);
}

std::string decodeImportText(std::string_view bytes)
{
    ImportTextDecoder decoder;
    return decoder.decode(bytes, true);
}

} // namespace tarvik
