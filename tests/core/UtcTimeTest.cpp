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
    for (const auto& c : cases)
        EXPECT_EQ(formatUtcIso8601(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace tarvik
