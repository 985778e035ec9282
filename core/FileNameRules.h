#pragma once
// The file names Windows refuses, checked before a save so that the user reads why instead of
// a failed save: one of < > : " / \ | ? * or a control character, a name that ends in a space
// or a dot, or a device name (CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9), also with an
// extension ("NUL.tPRJ"). Pure text rules: tested on every system, applied on Windows.

#include <string>
#include <string_view>

namespace tarvik {

// Empty when Windows accepts `name` (one path component, UTF-8); otherwise why it does not.
std::string windowsFileNameProblem(std::string_view name);

} // namespace tarvik
