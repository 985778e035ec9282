#pragma once
// The one UTF-8 (and UTF-16) decoder and encoder: a code point at a time, for the converters
// between the program's UTF-8 texts and the encodings of the files it reads and writes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Appends the UTF-8 form of code point `cp` (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

// What stands in for a character that cannot be decoded.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the sequence that `lead` begins (1 to 4), or 0 for a continuation byte or a
// byte that begins no sequence.
std::size_t utf8SequenceLength(unsigned char lead);

// Whether `byte` continues a sequence rather than beginning a character.
inline bool isUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the sequence starting at index `i` of `s` into `cp` and returns its length, or 0 when
// it is malformed: a stray or truncated sequence, an overlong form, a surrogate or a code point
// above U+10FFFF. `i` must be inside `s`.
std::size_t decodeUtf8At(std::string_view s, std::size_t i, char32_t& cp);

// `text` as UTF-16 code units; each malformed byte becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

// UTF-16 code units to UTF-8, one unit at a time, so that a surrogate pair cut by the end of a
// block of input is still joined. A surrogate without its partner becomes U+FFFD.
class Utf16Decoder {
public:
    void put(char16_t unit, std::string& out);
    // The end of the text: a high surrogate still waiting for its partner becomes U+FFFD.
    void finish(std::string& out);

private:
    char16_t m_highSurrogate = 0;
};

} // namespace tarvik
