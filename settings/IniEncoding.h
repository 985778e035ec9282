#pragma once
// The encodings an INI file may come in, and the conversion of its bytes to and from UTF-8.
//
// A file starting with the UTF-16 LE byte-order mark is UTF-16 LE; one starting with the UTF-8
// mark is UTF-8; one that is valid UTF-8 throughout is UTF-8 without a mark; anything else is
// the 8-bit code page Windows-1250, where every byte is a character.

#include <string>
#include <string_view>

namespace tarvik {

enum class IniEncoding {
    Utf8,    // no byte-order mark (also plain ASCII and new files)
    Utf8Bom, // EF BB BF
    Utf16Le, // FF FE
    Cp1250,  // 8-bit text that is not valid UTF-8
};

struct DecodedIniText {
    std::string text; // UTF-8, without the byte-order mark
    IniEncoding encoding = IniEncoding::Utf8;
};

// Never fails: a trailing odd byte of UTF-16 is dropped; unpaired surrogates and (after a UTF-8
// mark) malformed UTF-8 become U+FFFD.
DecodedIniText decodeIniBytes(std::string_view bytes);

// The bytes of `text` (UTF-8) in `encoding`, with the byte-order mark where it has one. Text
// that Windows-1250 cannot hold, or whose Windows-1250 bytes would read back as UTF-8, is
// written as UTF-8 instead, so it always reads back as it was.
std::string encodeIniText(std::string_view text, IniEncoding encoding);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

} // namespace tarvik
