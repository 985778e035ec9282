#pragma once
// The user's number locale, taken from the desktop's settings (QLocale::system()), or from
// a locale name such as "de_DE" for tools that are told one.

#include "NumberFormat.h"

#include <string_view>

namespace tarvik {

NumberLocale systemNumberLocale();
NumberLocale numberLocaleNamed(std::string_view name);

} // namespace tarvik
