/*
 * Checks the conversion between seconds since 1970 and one fixed UTC text form, in both
 * directions. A shared table drives formatting and, where a text is expected, parsing it back to
 * the same number; a second list holds texts the parser must refuse.
 */
#include "core/UtcTime.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UtcTimeTest, FormatsIso8601InUtc)
{
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        { 0, "1970-01-01T00:00:00Z" },
        { 1797339866, "2026-12-15T13:04:26Z" },
        { 951782400, "2000-02-29T00:00:00Z" },  // leap day of a year divisible by 400
        { 4107542399, "2100-02-28T23:59:59Z" }, // 2100 is no leap year
        { -1, "1969-12-31T23:59:59Z" },
        { 253402300799, "9999-12-31T23:59:59Z" },
        { 253402300800, "" },
        { -62167219201, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUtcIso8601(c.seconds), c.text) << c.seconds;
        // An empty text marks a time outside years 0000 to 9999: 253402300800 is the first second
        // of year 10000, so there is nothing to parse back.
        if (*c.text) {
            EXPECT_EQ(parseUtcIso8601(c.text), c.seconds) << c.text;
        }
    }
}

TEST(UtcTimeTest, ReadsOnlyRealTimesInExactlyThatForm)
{
    for (const char* text : { "2026-12-15T13:04:26", "2026-12-15 13:04:26Z", "2026-12-15T13:04:26+01:00",
             "2026-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z",
             "2026-12-32T00:00:00Z", "2026-12-15T24:00:00Z", "2026-12-15T13:60:00Z", "2026-12-15T13:04:60Z",
             "+026-12-15T13:04:26Z", "", "1797339866" })
        EXPECT_EQ(parseUtcIso8601(text), std::nullopt) << text;
}

} // namespace
} // namespace tarvik
