#pragma once
// The program's 8-bit code page (Windows-1250, that of the report fonts), to and from UTF-8.

#include <string>
#include <string_view>

namespace tarvik {

// Every byte maps to one character; the five bytes the code page leaves unassigned map to the
// control characters of the same number, as Windows does.
std::string cp1250ToUtf8(std::string_view bytes);

// Characters the code page lacks, and malformed UTF-8, become "?".
std::string utf8ToCp1250(std::string_view text);

} // namespace tarvik
