#pragma once
// Typed values in an INI document, in the forms the settings file uses.
//
// Integers: decimal text with an optional sign, or "0x" followed by up to eight hexadecimal
// digits (a 32-bit pattern, so "0xFFFFFFFF" is -1). Anything else, including trailing text or
// a number outside the 32-bit range, gives the default.
// Booleans: read as such an integer, true when not zero ("2" is true, "yes" the default);
// written "1" or "0".
// Floating-point numbers: the locale's form (parseNumber), written in the shortest general form
// (formatGeneral); text that does not convert gives the default.

#include "core/NumberFormat.h"
#include "settings/IniDocument.h"

#include <optional>
#include <string_view>

namespace tarvik {

std::optional<int> parseIniInteger(std::string_view text);

int readIniInteger(const IniDocument& ini, std::string_view section, std::string_view key, int defaultValue);
bool readIniBool(const IniDocument& ini, std::string_view section, std::string_view key, bool defaultValue);
double readIniFloat(const IniDocument& ini, std::string_view section, std::string_view key, double defaultValue,
    const NumberLocale& locale);

void writeIniInteger(IniDocument& ini, std::string_view section, std::string_view key, int value);
void writeIniBool(IniDocument& ini, std::string_view section, std::string_view key, bool value);
void writeIniFloat(
    IniDocument& ini, std::string_view section, std::string_view key, double value, const NumberLocale& locale);

} // namespace tarvik
