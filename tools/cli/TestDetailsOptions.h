#pragma once
// The options that say why, where and by whom a test was made and in which language its report
// is written, shared by `project create` and `report`: --reason, --reason-text, --position,
// --tester (or --user, the same), --company, --customer, --report-language.

#include "CliSupport.h"
#include "core/TestDetails.h"

#include <optional>
#include <string>

namespace tarvik::cli {

inline const std::set<std::string> kTestDetailsOptions { "reason", "reason-text", "position", "tester", "user",
    "company", "customer", "report-language" };
inline const std::string kTestDetailsUsage
    = "[--reason first-use|periodic|after-repair|after-change|other] [--reason-text S] [--position S] [--tester S]"
      " [--company S] [--customer S] [--report-language en|de]";

// `details` with the options given put over it (an option not given keeps its value). Nothing,
// with the message written and exitCode set, for an unknown reason or language or "other"
// without its text (ExitUsage), or a text longer than the project file keeps (ExitBadInput).
std::optional<TestDetails> applyTestDetailsOptions(const ParsedOptions& options, TestDetails details, int& exitCode);

// The identifiers of the JSON and the options: "periodic", "after-repair", ...; "" for NotGiven.
std::string reasonIdentifier(TestReason reason);
// "en", "de", or "window".
std::string reportLanguageIdentifier(ReportLanguage language);

} // namespace tarvik::cli
