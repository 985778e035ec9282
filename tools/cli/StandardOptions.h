#pragma once
// The options that choose the standard of a safety distance, shared by the commands that
// compute or store one: --standard iso|ansi, --tr-ms R, --tbm-ms B, --no-brake-monitor.

#include "CliSupport.h"
#include "core/SafetyStandard.h"

#include <optional>

namespace tarvik::cli {

inline const std::set<std::string> kStandardValuedOptions { "standard", "tr-ms", "tbm-ms" };
inline const std::set<std::string> kStandardFlags { "no-brake-monitor" };
inline const std::string kStandardUsage
    = std::string("[--standard ") + standardIdentifierList() + "] [--tr-ms R] [--tbm-ms B | --no-brake-monitor]";

// parseOptions for a command that takes the standard's options besides its own.
std::optional<ParsedOptions> parseOptionsWithStandard(
    const std::vector<std::string>& args, std::set<std::string> valued, std::set<std::string> flags);

struct StandardChoice {
    SafetyStandard standard = SafetyStandard::Iso13855;
    AnsiTimes ansi;
};

// Nothing, with the message written and exitCode set, for an unknown standard or
// --no-brake-monitor beside --tbm-ms (ExitUsage), or a time outside its range (ExitBadInput).
std::optional<StandardChoice> parseStandardOptions(
    const ParsedOptions& options, const NumberLocale& locale, int& exitCode);

// The mounted distance of --mounted MM: none without the option; nothing, with the message
// written and exitCode set to ExitBadInput, for a value outside the range of a mounted distance.
std::optional<std::optional<double>> parseMountedOption(
    const ParsedOptions& options, const NumberLocale& locale, int& exitCode);

} // namespace tarvik::cli
