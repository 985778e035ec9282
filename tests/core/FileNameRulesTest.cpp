/*
 * Runs file names through the Windows naming rules and compares the returned problem text: empty
 * for an accepted name, otherwise a sentence that contains the reason.
 */
#include "core/FileNameRules.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(WindowsFileNames, RefusedNamesAreNamedWithTheReason)
{
    struct Case {
        const char* name;
        const char* reasonPart; // empty: accepted
    };
    // Reserved device names match in any case, with an extension and with a space before it, as in
    // "Aux .csv". The whole stem counts, so CONSOLE and COM10 pass.
    const Case cases[] = {
        { "press 7.tPRJ", "" },
        { "Prüfstand Süd.pdf", "" },
        { "CONSOLE.tPRJ", "" },
        { "COM10.tPRJ", "" },
        { "LPT0.pdf", "" },
        { "a?b.pdf", "< > :" },
        { "a:b.tPRJ", "< > :" },
        { "a\"b", "< > :" },
        { "a|b", "< > :" },
        { "a*b", "< > :" },
        { "a<b>", "< > :" },
        { "tab\there", "control character" },
        { "report.pdf.", "end with a space or a dot" },
        { "report ", "end with a space or a dot" },
        { "CON", "reserved" },
        { "con.tPRJ", "reserved" },
        { "NUL.pdf", "reserved" },
        { "Aux .csv", "reserved" },
        { "prn", "reserved" },
        { "COM1.tPRJ", "reserved" },
        { "lpt9", "reserved" },
        { "", "empty" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = windowsFileNameProblem(c.name);
        // The empty string is found in any text, so accepted names need an exact comparison.
        if (*c.reasonPart == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.reasonPart), std::string::npos) << problem;
    }
}

} // namespace
} // namespace tarvik
