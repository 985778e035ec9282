#include "NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tarvik {
namespace {

// A finite non-negative decimal: digits d[0..n) with value 0.d0d1... * 10^pointPos.
struct Decimal {
    std::string digits; // no leading zeros unless the value is zero ("" then)
    int pointPos = 0;   // number of digits in front of the decimal point
};

// 18 significant digits of |value|, as the display routine sees a double.
Decimal toDecimal18(double value)
{
    Decimal dec;
    if (value == 0.0)
        return dec;
    std::array<char, 64> buf {};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific, 17);
    std::string_view s(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    const auto ePos = s.find('e');
    for (char c : s.substr(0, ePos))
        if (c != '.')
            dec.digits.push_back(c);
    dec.pointPos = std::atoi(std::string(s.substr(ePos + 1)).c_str()) + 1;
    return dec;
}

// Rounds to `decimals` places, an exact half away from zero; returns integer and fraction digits.
void roundHalfAway(const Decimal& dec, int decimals, std::string& intPart, std::string& fracPart)
{
    // All digits the result keeps, counted from the first significant one.
    const int keep = dec.pointPos + decimals;
    std::string kept;
    int pointPos = dec.pointPos;
    if (keep < 0) {
        kept.clear();
    } else {
        kept = dec.digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), dec.digits.size()));
        kept.resize(static_cast<size_t>(keep), '0');
        if (static_cast<size_t>(keep) < dec.digits.size() && dec.digits[static_cast<size_t>(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++kept[static_cast<size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++pointPos;
            }
        }
    }
    // kept holds pointPos + decimals digits (or none when everything rounded away).
    const int total = pointPos + decimals;
    if (static_cast<int>(kept.size()) < total)
        kept.insert(0, static_cast<size_t>(total - static_cast<int>(kept.size())), '0');
    if (pointPos > 0) {
        intPart = kept.substr(0, static_cast<size_t>(pointPos));
        fracPart = kept.substr(static_cast<size_t>(pointPos));
    } else {
        intPart.assign(1, '0');
        fracPart.assign(static_cast<size_t>(-pointPos), '0');
        fracPart.append(kept);
        fracPart.resize(static_cast<size_t>(decimals), '0');
    }
    const auto first = intPart.find_first_not_of('0');
    intPart = first == std::string::npos ? "0" : intPart.substr(first);
}

std::string padLeft(std::string text, int width)
{
    // Width counts characters; separators may be multi-byte, so count code points.
    int chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    if (chars < width)
        text.insert(0, static_cast<size_t>(width - chars), ' ');
    return text;
}

// At most 15 significant digits of |value| (not 0, finite), trailing zeros dropped, and the
// decimal exponent of the first one: 1234.5 gives "12345" and 3.
void significantDigits(double value, std::string& digits, int& exponent)
{
    std::array<char, 64> buf {};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific, 14);
    std::string_view s(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    const auto ePos = s.find('e');
    digits.clear();
    for (char c : s.substr(0, ePos))
        if (c != '.')
            digits.push_back(c);
    exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// "1.5E+20": the mantissa's digits, the locale's decimal separator, the exponent with its sign.
std::string scientificText(double value, const NumberLocale& locale)
{
    std::string digits;
    int exponent = 0;
    significantDigits(value, digits, exponent);
    std::string text = value < 0 ? "-" : "";
    text += digits[0];
    if (digits.size() > 1)
        text.append(locale.decimalSeparator).append(digits, 1);
    return text.append(exponent < 0 ? "E-" : "E+").append(std::to_string(std::abs(exponent)));
}

std::string formatFloat(double value, int width, int decimals, const NumberLocale& locale, bool grouped)
{
    if (std::isnan(value))
        return padLeft("NAN", width);
    if (std::isinf(value))
        return padLeft(value < 0 ? "-INF" : "INF", width);
    // Beyond 15 digits the fixed form is a wall of digits that carries no more meaning and runs
    // off any column: such a value is written in the scientific form.
    if (std::fabs(value) >= kLargestFixedValue)
        return padLeft(scientificText(value, locale), width);
    decimals = std::clamp(decimals, 0, 18);
    std::string intPart, fracPart;
    roundHalfAway(toDecimal18(value), decimals, intPart, fracPart);

    std::string text;
    const bool isZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !isZero)
        text.push_back('-');
    if (grouped) {
        const size_t n = intPart.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                text += locale.thousandSeparator;
            text += intPart[i];
        }
    } else {
        text += intPart;
    }
    if (decimals > 0)
        text += locale.decimalSeparator + fracPart;
    return padLeft(std::move(text), width);
}

} // namespace

std::string formatNumber(double value, int width, int decimals, const NumberLocale& locale)
{
    return formatFloat(value, width, decimals, locale, true);
}

std::string formatFixed(double value, int width, int decimals, const NumberLocale& locale)
{
    return formatFloat(value, width, decimals, locale, false);
}

std::string formatScientific(double value, const NumberLocale& locale)
{
    if (!std::isfinite(value))
        return formatGeneral(value, locale);
    if (value == 0.0)
        return "0";
    return scientificText(value, locale);
}

std::string formatInteger(long long value, int width, int minDigits)
{
    const bool negative = value < 0;
    const unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits - static_cast<int>(digits.size())), '0');
    return padLeft((negative ? "-" : "") + digits, width);
}

std::string formatGeneral(double value, const NumberLocale& locale)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0)
        return "0";
    std::string digits;
    int exponent = 0;
    significantDigits(value, digits, exponent);

    std::string text = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1)
            text.append(locale.decimalSeparator).append(digits, 1);
        text.append("E").append(std::to_string(exponent));
    } else if (exponent >= 0) {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            text.append(digits).append(intDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, intDigits).append(locale.decimalSeparator).append(digits, intDigits);
        }
    } else {
        text.append("0").append(locale.decimalSeparator).append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    }
    return text;
}

std::string formatShortestRoundTrip(double value)
{
    if (!std::isfinite(value))
        return "null";
    // Plain digits where people expect them (100000, not 1e+05), exponents only for very large
    // or very small magnitudes; either way the shortest digits that read back exactly.
    const double magnitude = std::fabs(value);
    const auto format = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21) ? std::chars_format::fixed
                                                                                  : std::chars_format::scientific;
    std::array<char, 400> buf {};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, format);
    return std::string(buf.data(), res.ptr);
}

std::optional<double> parseNumber(std::string_view text, const NumberLocale& locale)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 4096)
        return std::nullopt;

    // Rebuild the number in the C form that from_chars reads, checking its shape on the way.
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            plain.push_back('-');
        ++i;
    }
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    const std::string_view sep = locale.decimalSeparator;
    if (!sep.empty() && text.substr(i, sep.size()) == sep) {
        i += sep.size();
        plain.push_back('.');
        while (i < text.size() && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain.push_back(text[i++]);
        size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const char* begin = plain.data();
    if (*begin == '-')
        ++begin; // from_chars takes no '+' and we handle '-' ourselves for "-.5"
    auto res = std::from_chars(begin, plain.data() + plain.size(), value);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size())
        return std::nullopt;
    return plain[0] == '-' ? -value : value;
}

} // namespace tarvik
