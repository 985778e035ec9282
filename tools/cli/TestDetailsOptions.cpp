/*
 * Puts the test details given on the command line over those a project already holds, and names
 * reasons and languages by the identifiers that the options use. The merged details are checked as
 * a whole before they are returned, so a rule can fail on a value that came from the project and
 * not from an option. On failure the caller gets nothing, and its own details are unchanged
 * because the function works on a copy.
 */
#include "TestDetailsOptions.h"

#include "core/TestReasons.h"
#include "project/ProjectTestSection.h"

#include <algorithm>
#include <iterator>

namespace tarvik::cli {
namespace {

// AsWindow must stay first: the search for --report-language skips the first entry, while
// reportLanguageIdentifier reads them all.
constexpr struct {
    ReportLanguage language;
    const char* identifier;
} kLanguages[] = {
    { ReportLanguage::AsWindow, "window" },
    { ReportLanguage::English, "en" },
    { ReportLanguage::German, "de" },
};

// testDetailsOverflow's field names, as the options and rooms the user knows them by.
constexpr struct {
    // Compared with the text testDetailsOverflow returns, so the two must stay identical; a field
    // not found here gets the general message without its limit.
    const char* field;
    const char* option;
    size_t capacity;
} kTextRooms[] = {
    { "position", "--position", kTestPositionCapacity },
    { "reason text", "--reason-text", kTestReasonTextCapacity },
    { "tester", "--tester", kTesterNameCapacity },
    { "customer", "--customer", kCustomerRepresentativeCapacity },
};

} // namespace

std::string reasonIdentifier(TestReason reason)
{
    // A reason without an entry in the name table gives a null pointer here, which becomes the
    // empty string.
    const TestReasonName* name = testReasonName(reason);
    return name ? name->identifier : std::string();
}

std::string reportLanguageIdentifier(ReportLanguage language)
{
    for (const auto& entry : kLanguages)
        if (entry.language == language)
            return entry.identifier;
    return {};
}

std::optional<TestDetails> applyTestDetailsOptions(const ParsedOptions& options, TestDetails details, int& exitCode)
{
    if (const std::optional<std::string> name = options.last("reason")) {
        const auto reasons = testReasonNames();
        const auto found = std::find_if(
            reasons.begin(), reasons.end(), [&](const TestReasonName& entry) { return *name == entry.identifier; });
        if (found == reasons.end()) {
            exitCode
                = usageError("--reason: one of first-use, periodic, after-repair, after-change, other, not " + *name);
            return std::nullopt;
        }
        details.reason = found->reason;
    }
    if (const std::optional<std::string> name = options.last("report-language")) {
        // Starts at the second entry, so "window" is refused as an option value although it is a
        // valid identifier in output.
        const auto* found = std::find_if(std::begin(kLanguages) + 1, std::end(kLanguages),
            [&](const auto& entry) { return *name == entry.identifier; });
        if (found == std::end(kLanguages)) {
            exitCode = usageError("--report-language: en or de, not " + *name);
            return std::nullopt;
        }
        details.reportLanguage = found->language;
    }
    // --company is accepted with these options but has no field here; runReport reads it directly
    // from the options.
    if (const std::optional<std::string> text = options.last("reason-text"))
        details.reasonText = *text;
    if (const std::optional<std::string> text = options.last("position"))
        details.position = *text;
    // --user is the older name of --tester; --tester wins when both are given.
    if (const std::optional<std::string> text = options.last("tester") ? options.last("tester") : options.last("user"))
        details.testerName = *text;
    if (const std::optional<std::string> text = options.last("customer"))
        details.customerRepresentative = *text;

    // Tests the merged details: a project that already holds Other with its text passes without
    // --reason-text, and changing only the reason to "other" passes if the project has a text.
    if (details.reason == TestReason::Other && details.reasonText.empty()) {
        exitCode = usageError("--reason other needs --reason-text saying what the reason is");
        return std::nullopt;
    }
    if (const std::string field = testDetailsOverflow(details); !field.empty()) {
        for (const auto& room : kTextRooms)
            if (field == room.field) {
                exitCode = inputError(std::string(room.option) + " is longer than the project file keeps: at most "
                    + std::to_string(room.capacity) + " characters");
                return std::nullopt;
            }
        exitCode = inputError(field + " is longer than the project file keeps");
        return std::nullopt;
    }
    return details;
}

} // namespace tarvik::cli
