#pragma once
// UTF-8 one code point at a time, for the converters between the program's UTF-8 texts and the
// encodings of the files it reads and writes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Appends the UTF-8 form of code point `cp` (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

// Decodes the sequence starting at index `i` of `s` into `cp` and returns its length, or 0 when
// it is malformed: a stray or truncated sequence, an overlong form, a surrogate or a code point
// above U+10FFFF. `i` must be inside `s`.
std::size_t decodeUtf8At(std::string_view s, std::size_t i, char32_t& cp);

} // namespace tarvik
