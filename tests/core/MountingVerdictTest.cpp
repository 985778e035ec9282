/*
 * Compares a mounted with a required distance and checks both the verdict and the numbers shown
 * for it. The verdict is taken from the unrounded distances; shownVerdictNumbers then rounds them
 * for display and adds decimals where a failure would otherwise look like equality. verdictText
 * puts those numbers into a sentence with the separators of a locale.
 */
#include "core/MountingVerdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

TEST(MountingVerdict, ComparesUnroundedAndShowsTheUnsafeSide)
{
    struct Case {
        double mounted;
        double required;
        bool pass;
        double shownMounted;
        double shownRequired;
        double shownMargin;
        int decimals;
    };
    // The margin goes down on a pass and up on a fail, so rounding never flatters the mounting.
    // Decimals grow until a fail reads as one: 742.99 against 743.0 would still show 743.0 at one
    // decimal and so needs two.
    const Case cases[] = {
        { 850, 743, true, 850, 743, 107, 0 },
        { 700, 743, false, 700, 743, 43, 0 },
        { 743, 743, true, 743, 743, 0, 0 },            // equality passes
        { 743.4, 742.6, true, 743, 743, 0, 0 },        // margin 0.8 shows as 0, never 1
        { 742.4, 742.6, false, 742, 743, 1, 0 },       // 0.2 too close shows as 1
        { 850.9, 743.2, true, 851, 744, 107, 0 },      // required up, as the headline; 107.7 down
        { 742.9, 743.0, false, 742.9, 743.0, 0.1, 1 }, // whole millimetres would read 743 < 743
        { 742.99, 743.0, false, 742.99, 743.0, 0.01, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mounted << " vs " << c.required);
        const std::optional<MountingVerdict> verdict = mountingVerdict(c.mounted, c.required);
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->pass, c.pass);
        const ShownVerdictNumbers shown = shownVerdictNumbers(*verdict);
        EXPECT_EQ(shown.decimals, c.decimals);
        // The tolerance absorbs the binary error of values such as 742.9 and is far smaller than
        // the last shown digit.
        EXPECT_NEAR(shown.mountedMm, c.shownMounted, 1e-9);
        EXPECT_NEAR(shown.requiredMm, c.shownRequired, 1e-9);
        EXPECT_NEAR(shown.marginMm, c.shownMargin, 1e-9);
    }
}

// The markers %1, %2 and %3 stand for mounted, required and margin. One without a number, such as
// %4%, stays in the text.
TEST(MountingVerdict, Sentences)
{
    const NumberLocale english { ".", "," };
    const NumberLocale german { ",", "." };
    const VerdictTexts texts;
    EXPECT_EQ(verdictText(*mountingVerdict(850, 743), texts, english),
        "PASS: mounted 850 mm ≥ required 743 mm (margin 107 mm)");
    EXPECT_EQ(verdictText(*mountingVerdict(700, 742.6), texts, english),
        "FAIL: mounted 700 mm < required 743 mm (43 mm too close)");
    EXPECT_EQ(verdictText(*mountingVerdict(1742.9, 1743), texts, german),
        "FAIL: mounted 1.742,9 mm < required 1.743,0 mm (0,1 mm too close)");
    // A translation may order the numbers as it likes.
    EXPECT_EQ(
        verdictText(*mountingVerdict(850, 743), { "%3 over %2 at %1 %4%", "" }, english), "107 over 743 at 850 %4%");
}

TEST(MountingVerdict, NeedsBothFiniteDistances)
{
    // Comparisons with NaN are false, so without its own check a NaN would come out as an ordinary
    // verdict. No verdict is given instead.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(mountingVerdict(std::nullopt, 743.0));
    EXPECT_FALSE(mountingVerdict(850.0, std::nullopt));
    EXPECT_FALSE(mountingVerdict(nan, 743.0));
    EXPECT_FALSE(mountingVerdict(850.0, std::numeric_limits<double>::infinity()));
}

TEST(MountingVerdict, AFailWithinAThousandthStillShowsAShortfall)
{
    // The gap is 0.00001 mm, too small for three decimals, where the digits stop. Rounding the
    // margin up keeps it above zero.
    const ShownVerdictNumbers shown = shownVerdictNumbers(*mountingVerdict(742.99999, 743.0));
    EXPECT_EQ(shown.decimals, 3);
    EXPECT_GT(shown.marginMm, 0);
}

} // namespace
} // namespace tarvik
