#pragma once
// Number formatting and parsing in the user's locale, the one place every window, file
// writer and tool takes its numbers from.
//
// The formatting functions follow the patterns of Delphi's Format routine:
//   n  fixed decimals, thousands separator       formatNumber(v, 5, 1)   "%5.1n"
//   f  fixed decimals, no thousands separator    formatFixed(v, 3, 2)    "%3.2f"
//   d  integer, precision = minimum digits       formatInteger(v, 5, 0)  "%5.0d"
// The width pads with blanks on the left. Display rounding takes the value to 18 significant
// digits first and then rounds an exact half away from zero, as that routine does: 10.5 with
// no decimals shows "11", 0.25 with one decimal "0.3".
//
// Text is UTF-8 throughout.

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The separators of a locale. Tests state theirs; the program takes the user's from
// systemNumberLocale() (SystemLocale.h).
struct NumberLocale {
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
};

// From this magnitude on, formatNumber and formatFixed write the scientific form of
// formatScientific: 15 digits are all a double holds, and a longer row of digits only runs off
// its column or page.
inline constexpr double kLargestFixedValue = 1e15;

// "%W.Dn": fixed decimals with thousands separators.
std::string formatNumber(double value, int width, int decimals, const NumberLocale& locale);

// "%W.Df": fixed decimals without thousands separators.
std::string formatFixed(double value, int width, int decimals, const NumberLocale& locale);

// The scientific form, marked so that nobody reads it as digits: at most 15 significant
// digits, the locale's decimal separator, "E" and the exponent with its sign ("1E+308",
// "-5,125E+153", "1.5E-7"); "0" for zero.
std::string formatScientific(double value, const NumberLocale& locale);

// "%W.Pd": an integer with at least P digits (zeros in front), padded to W with blanks.
std::string formatInteger(long long value, int width, int minDigits);

// Shortest general form: at most 15 significant digits, trailing zeros dropped, the locale's
// decimal separator; scientific ("1E20", "1.5E-6") when the exponent is 15 or more or below -5.
// 14 -> "14", 14.5 -> "14.5", 0.1 + 0.2 -> "0.3".
std::string formatGeneral(double value, const NumberLocale& locale);

// The shortest text that reads back to the same double, locale-independent ("200", "100000",
// "36.21320343559643"; "1e+21" and "1e-07" outside 1e-6 to 1e21); "null" for NaN and
// infinities. Used for JSON.
std::string formatShortestRoundTrip(double value);

// Converts the whole text to a double in the locale's form: blanks around the number, an
// optional sign, digits with at most one decimal separator, an optional exponent. Thousands
// separators, other decimal separators, units and anything else make it fail. Values out of
// the double range fail too.
std::optional<double> parseNumber(std::string_view text, const NumberLocale& locale);

} // namespace tarvik
