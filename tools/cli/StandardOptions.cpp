/*
 * Turns the options for the standard and the mounted distance into checked values for the
 * calculation. A command first parses its arguments with the shared option names merged into its
 * own, then passes the parsed options on to the other two functions. Each of those reports a
 * failure as an empty result with exitCode already set, so the caller only has to return that
 * code.
 */
#include "StandardOptions.h"

namespace tarvik::cli {

std::optional<ParsedOptions> parseOptionsWithStandard(
    const std::vector<std::string>& args, std::set<std::string> valued, std::set<std::string> flags)
{
    valued.insert(kStandardValuedOptions.begin(), kStandardValuedOptions.end());
    flags.insert(kStandardFlags.begin(), kStandardFlags.end());
    return parseOptions(args, valued, flags);
}

std::optional<StandardChoice> parseStandardOptions(
    const ParsedOptions& options, const NumberLocale& locale, int& exitCode)
{
    StandardChoice choice;
    if (const std::optional<std::string> name = options.last("standard")) {
        const std::optional<SafetyStandard> standard = standardFromIdentifier(*name);
        if (!standard) {
            exitCode = usageError(std::string("--standard: one of ") + standardIdentifierList() + ", not " + *name);
            return std::nullopt;
        }
        choice.standard = *standard;
    }
    if (options.has("no-brake-monitor") && options.has("tbm-ms")) {
        exitCode = usageError("--no-brake-monitor and --tbm-ms exclude each other");
        return std::nullopt;
    }
    // The times are range-checked whichever standard is chosen, so a bad --tr-ms also stops an ISO
    // calculation. A time not given keeps the default of AnsiTimes.
    if (options.has("tr-ms")) {
        const std::optional<double> tr = rangedOption(options, "tr-ms", Parameter::ResponseTime, locale, exitCode);
        if (!tr)
            return std::nullopt;
        choice.ansi.responseMs = *tr;
    }
    if (options.has("tbm-ms")) {
        const std::optional<double> tbm
            = rangedOption(options, "tbm-ms", Parameter::BrakeMonitorTime, locale, exitCode);
        if (!tbm)
            return std::nullopt;
        choice.ansi.brakeMonitorMs = *tbm;
    }
    choice.ansi.brakeMonitor = !options.has("no-brake-monitor");
    return choice;
}

std::optional<std::optional<double>> parseMountedOption(
    const ParsedOptions& options, const NumberLocale& locale, int& exitCode)
{
    // An empty inner value inside a filled outer one: the option was not given, which is no error.
    // A plain nullopt here would read as failure.
    if (!options.has("mounted"))
        return std::optional<double>();
    const std::optional<double> mounted
        = rangedOption(options, "mounted", Parameter::MountedDistance, locale, exitCode);
    if (!mounted)
        return std::nullopt;
    return std::optional<double>(mounted);
}

} // namespace tarvik::cli
