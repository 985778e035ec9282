#pragma once
// Texts with numbered places, "%1" to "%9", that a translation may order as it likes.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvik {

// Puts the n-th argument in place of each "%n"; a place without an argument, and every other
// "%", stay as they are.
std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace tarvik
