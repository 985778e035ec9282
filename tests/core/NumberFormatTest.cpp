/*
 * Covers writing numbers as text and reading them back. Fixed and grouped output, the scientific
 * and the general form and the parser take their separators from a NumberLocale, while the
 * shortest round-trip form uses a point whatever the locale. The cases fix the borders between the
 * forms: when padding applies, how halves round, and where plain digits give way to an exponent.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

const NumberLocale kEnglish { ".", "," };
const NumberLocale kGerman { ",", "." };
// The no-break space takes two bytes in UTF-8, so a separator has to be a string and not a single
// char.
const NumberLocale kCzech { ",", "\u00a0" };

// Each value is formatted twice, with and without thousands separators, since grouping also
// changes how much padding is left.
struct FloatCase {
    const char* name;
    double value;
    int width;
    int decimals;
    const NumberLocale* locale;
    const char* grouped; // "%W.Dn"
    const char* plain;   // "%W.Df"
};

TEST(NumberFormat, DelphiFloatPatterns)
{
    // Width is a minimum that includes the separators: 1234.4 fills five places as "1,234" but is
    // padded as " 1234". Halves are judged on the stored binary value: 0.25 is exact and goes to
    // 0.3, while 0.15 is stored slightly below and goes to 0.1. A minus sign disappears when all
    // the digits round to zero. From 1e15 on the number turns scientific, where the decimals are
    // ignored and the width still pads.
    const FloatCase cases[] = {
        { "list value with thousands", 1234.56, 5, 1, &kEnglish, "1,234.6", "1234.6" },
        { "short list value padded", 5.04, 5, 1, &kEnglish, "  5.0", "  5.0" },
        { "mean rounded to ms", 1234.4, 5, 0, &kEnglish, "1,234", " 1234" },
        { "mean padded", 12.3, 5, 0, &kEnglish, "   12", "   12" },
        { "exact half goes away from zero", 10.5, 5, 0, &kEnglish, "   11", "   11" },
        { "quarter with one decimal", 0.25, 0, 1, &kEnglish, "0.3", "0.3" },
        { "negative half away from zero", -2.5, 0, 0, &kEnglish, "-3", "-3" },
        { "binary below half stays down", 0.15, 0, 1, &kEnglish, "0.1", "0.1" },
        { "German separators", 1234567.891, 0, 2, &kGerman, "1.234.567,89", "1234567,89" },
        { "Czech non-breaking space", 1234.5, 0, 1, &kCzech, "1\u00a0234,5", "1234,5" },
        { "carry into a new digit", 999.96, 0, 1, &kEnglish, "1,000.0", "1000.0" },
        { "minus one distance", -1, 5, 0, &kEnglish, "   -1", "   -1" },
        { "tiny negative shows no sign", -0.01, 0, 1, &kEnglish, "0.0", "0.0" },
        { "zero", 0, 5, 2, &kEnglish, " 0.00", " 0.00" },
        { "inches", 1670.1039 / 25.4, 5, 2, &kEnglish, "65.75", "65.75" },
        { "VLC table cell", 100, 3, 2, &kGerman, "100,00", "100,00" },
        { "15 digits stay in full", 999'999'999'999'999, 0, 0, &kEnglish, "999,999,999,999,999", "999999999999999" },
        { "beyond 15 digits scientific", 1e15, 0, 1, &kEnglish, "1E+15", "1E+15" },
        { "largest double", 1e308, 5, 0, &kEnglish, "1E+308", "1E+308" },
        { "scientific digits", -5.125e153, 0, 1, &kGerman, "-5,125E+153", "-5,125E+153" },
        { "scientific padded", 1e20, 7, 0, &kEnglish, "  1E+20", "  1E+20" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumber(c.value, c.width, c.decimals, *c.locale), c.grouped);
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals, *c.locale), c.plain);
    }
}

TEST(NumberFormat, ScientificIsMarked)
{
    // Keeps at most 15 significant digits, so the largest double ends in 232 where its full form
    // ends in 23157. Positive exponents carry a plus sign.
    EXPECT_EQ(formatScientific(5e153, kEnglish), "5E+153");
    EXPECT_EQ(formatScientific(1.5e-7, kGerman), "1,5E-7");
    EXPECT_EQ(formatScientific(0, kEnglish), "0");
    EXPECT_EQ(formatScientific(1.7976931348623157e308, kEnglish), "1.79769313486232E+308");
}

TEST(NumberFormat, IntegerPatterns)
{
    // The second argument is the least total width, filled with spaces; the third is the least
    // number of digits, filled with zeros. The sign is not counted as a digit, so -5 with three
    // digits is "-005".
    EXPECT_EQ(formatInteger(7, 5, 0), "    7"); // %5.0d
    EXPECT_EQ(formatInteger(12345, 5, 0), "12345");
    EXPECT_EQ(formatInteger(123456, 5, 0), "123456"); // width is a minimum
    EXPECT_EQ(formatInteger(1, 0, 3), "001");         // %.3d
    EXPECT_EQ(formatInteger(500, 0, 3), "500");
    EXPECT_EQ(formatInteger(5, 2, 2), "05"); // %2.2d
    EXPECT_EQ(formatInteger(-5, 0, 3), "-005");
    // The smallest value has no positive counterpart in long long, so negating it to get the
    // digits would overflow.
    EXPECT_EQ(formatInteger(std::numeric_limits<long long>::min(), 0, 0), "-9223372036854775808");
}

TEST(NumberFormat, ShortestGeneralForm)
{
    struct Case {
        double value;
        const NumberLocale* locale;
        const char* expected;
    };
    // Fifteen significant digits hide the noise of 0.1 + 0.2. Thousands are not grouped, and the
    // exponent has no plus sign, unlike in formatScientific. Plain digits reach down to 0.00001;
    // the next smaller power of ten becomes 1E-6.
    const Case cases[] = {
        { 14, &kEnglish, "14" },
        { 14.5, &kEnglish, "14.5" },
        { 14.5, &kGerman, "14,5" },
        { -1, &kEnglish, "-1" },
        { 0.1 + 0.2, &kEnglish, "0.3" },
        { 0, &kEnglish, "0" },
        { 1e15, &kEnglish, "1E15" },
        { 123456789012345, &kEnglish, "123456789012345" },
        { 0.00001, &kEnglish, "0.00001" },
        { 0.000001, &kEnglish, "1E-6" },
        { 1.5e-7, &kGerman, "1,5E-7" },
        { 1000, &kEnglish, "1000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatGeneral(c.value, *c.locale), c.expected);
    }
}

TEST(NumberFormat, ShortestRoundTrip)
{
    EXPECT_EQ(formatShortestRoundTrip(200), "200");
    EXPECT_EQ(formatShortestRoundTrip(100000), "100000");
    EXPECT_EQ(formatShortestRoundTrip(0.000125), "0.000125");
    EXPECT_EQ(formatShortestRoundTrip(1e21), "1e+21");
    EXPECT_EQ(formatShortestRoundTrip(1e-7), "1e-07");
    // Negative zero keeps its sign here, unlike in the fixed form, because the text must give back
    // the same double.
    EXPECT_EQ(formatShortestRoundTrip(-0.0), "-0");
    EXPECT_EQ(formatShortestRoundTrip(std::nan("")), "null");
    // Compared without tolerance: the text must parse to exactly the value it was made from, from
    // very small numbers up to the largest double.
    for (double v : { 0.1, 1.0 / 3.0, 1e-300, 123456.789, -0.5, 1e20, 9.5e-6, 1.7976931348623157e308 })
        EXPECT_EQ(std::stod(formatShortestRoundTrip(v)), v);
}

TEST(NumberFormat, LocaleParse)
{
    struct Case {
        const char* text;
        const NumberLocale* locale;
        // No value means that the text must be refused.
        std::optional<double> expected;
    };
    // Thousands separators are refused, not skipped: were they skipped, "12,5" typed under the
    // English locale would silently become 125. Spaces and tabs around the number are allowed, a
    // no-break space is not. The whole text has to be used up, so "12 ms" and "1e" fail, and 1e400
    // fails because no double can hold it.
    const Case cases[] = {
        { "12.5", &kEnglish, 12.5 },
        { "12,5", &kEnglish, std::nullopt },
        { "12,5", &kGerman, 12.5 },
        { "12.5", &kGerman, std::nullopt },
        { "1,234.5", &kEnglish, std::nullopt },
        { "1.234,5", &kGerman, std::nullopt },
        { "-3", &kEnglish, -3 },
        { "+4", &kEnglish, 4 },
        { "  7.25\t", &kEnglish, 7.25 },
        { "1e3", &kEnglish, 1000 },
        { "2,5E-1", &kGerman, 0.25 },
        { ".5", &kEnglish, 0.5 },
        { "5.", &kEnglish, 5 },
        { "-.5", &kEnglish, -0.5 },
        { "", &kEnglish, std::nullopt },
        { "   ", &kEnglish, std::nullopt },
        { "-", &kEnglish, std::nullopt },
        { ".", &kEnglish, std::nullopt },
        { "1e", &kEnglish, std::nullopt },
        { "12 ms", &kEnglish, std::nullopt },
        { "abc", &kEnglish, std::nullopt },
        { "1 000", &kEnglish, std::nullopt },
        { "0x10", &kEnglish, std::nullopt },
        { "inf", &kEnglish, std::nullopt },
        { "nan", &kEnglish, std::nullopt },
        { "1e400", &kEnglish, std::nullopt },
        { "--1", &kEnglish, std::nullopt },
        { "12\xc2\xa0", &kEnglish, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text, *c.locale), c.expected);
    }
}

} // namespace
} // namespace tarvik
