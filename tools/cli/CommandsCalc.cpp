// calc, reflective and stats: the formulas and the statistics on the command line.

#include "Commands.h"
#include "StandardOptions.h"
#include "core/DistanceRounding.h"
#include "core/MeasurementResults.h"
#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"
#include "core/StopTimeSeries.h"
#include "core/Units.h"
#include "project/ValueImport.h"

#include <iostream>

namespace tarvik::cli {
namespace {

// The parameters a kind takes, with the device dialog's defaults where none is given.
struct KindParameters {
    int32_t kind = VLC;
    SafetyDistanceInputs inputs;
};

std::optional<KindParameters> kindParameters(
    const std::string& kindName, const ParsedOptions& options, const NumberLocale& locale, int& exitCode)
{
    KindParameters result;
    auto kind = kindFromIdentifier(kindName);
    if (!kind) {
        exitCode = usageError("unknown kind " + kindName + " (VLC HLC Scanner TwoHand EStop Door Mat)");
        return std::nullopt;
    }
    result.kind = *kind;
    // Each option is checked against the range of the parameter it is for this kind.
    const Parameter height = result.kind == Scanner ? Parameter::ScannerHeight
        : result.kind == HLC                        ? Parameter::HlcHeight
                                                    : Parameter::StepHeight;
    const double heightDefault = result.kind == Scanner ? kDefaultScannerHeightMm
        : result.kind == HLC                            ? kDefaultHlcHeightMm
                                                        : 0;
    const auto d = rangedOption(options, "d", Parameter::Resolution, 14, locale, exitCode);
    if (!d)
        return std::nullopt;
    const auto h = rangedOption(options, "h", height, heightDefault, locale, exitCode);
    if (!h)
        return std::nullopt;
    const auto c = rangedOption(options, "c", Parameter::DoorC, 0, locale, exitCode);
    if (!c)
        return std::nullopt;
    result.inputs.d = *d;
    result.inputs.nonIndustrial = options.flags.count("non-industrial") > 0;
    result.inputs.hlcHeight = *h;
    result.inputs.scannerHeight = *h;
    result.inputs.stepHeight = *h;
    result.inputs.doorC = *c;
    const std::optional<StandardChoice> standard = parseStandardOptions(options, locale, exitCode);
    if (!standard)
        return std::nullopt;
    result.inputs.standard = standard->standard;
    result.inputs.ansi = standard->ansi;
    return result;
}

} // namespace

int runCalc(const Context& context, const Args& args)
{
    auto options = parseOptionsWithStandard(args, { "t-ms", "d", "h", "c" }, { "non-industrial", "inch", "json" });
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 1 || !options->last("t-ms"))
        return usageError(std::string("usage: calc KIND --t-ms T [--d D] [--h H] [--c C] [--non-industrial] ")
            + kStandardUsage + " [--inch | --json]");
    int exitCode = ExitOk;
    const auto tMs = rangedOption(*options, "t-ms", Parameter::StopTime, context.locale, exitCode);
    if (!tMs)
        return exitCode;
    auto parameters = kindParameters(options->positional[0], *options, context.locale, exitCode);
    if (!parameters)
        return exitCode;
    auto distance = safetyDistanceFor(parameters->kind, *tMs / 1000, parameters->inputs);
    if (!distance)
        return inputError("the parameter of " + options->positional[0] + " is not usable");
    // Under ANSI the formula's own inches, not millimetres converted back.
    const std::optional<AnsiDistanceTerms> ansi = parameters->inputs.standard == SafetyStandard::AnsiB11
        ? ansiDistance(parameters->kind, *tMs, parameters->inputs)
        : std::nullopt;
    const double inches = ansi ? ansi->distanceInches : *distance / kMillimetresPerInch;
    if (options->has("json")) {
        // Scripts get every digit; what they round is theirs to decide.
        std::cout << JsonObject()
                         .string("kind", kindIdentifier(parameters->kind))
                         .string("standard", standardIdentifier(parameters->inputs.standard))
                         .number("safety_distance_mm", *distance)
                         .number("safety_distance_in", inches)
                         .str()
                  << "\n";
        return ExitOk;
    }
    // A minimum distance shown to a person is rounded up: whole mm, tenths of an inch.
    const double shown = options->has("inch") ? roundUpInches(inches) : roundUpMillimetres(*distance);
    std::cout << formatShortestRoundTrip(shown) << "\n";
    return ExitOk;
}

int runReflective(const Context& context, const Args& args)
{
    auto options = parseOptions(args, { "D" }, {});
    if (!options)
        return ExitUsage;
    if (!options->positional.empty() || !options->last("D"))
        return usageError("usage: reflective --D MM");
    int exitCode = ExitOk;
    const auto D = rangedOption(*options, "D", Parameter::EmitterReceiverDistance, context.locale, exitCode);
    if (!D)
        return exitCode;
    std::cout << formatShortestRoundTrip(reflectiveDistance(*D)) << "\n";
    return ExitOk;
}

int runStats(const Context& context, const Args& args)
{
    auto options = parseOptionsWithStandard(args, { "kind", "d", "h", "c", "mounted" }, { "non-industrial" });
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 1)
        return usageError(std::string("usage: stats FILE [--kind KIND --d D --h H --c C --non-industrial] ")
            + kStandardUsage + " [--mounted MM]");
    int exitCode = ExitOk;
    // Without a kind the program's start-up selection applies: a VLC with d = 14 mm.
    auto parameters = kindParameters(options->last("kind").value_or("VLC"), *options, context.locale, exitCode);
    if (!parameters)
        return exitCode;
    const std::optional<std::optional<double>> mounted = parseMountedOption(*options, context.locale, exitCode);
    if (!mounted)
        return exitCode;

    StopTimeSeries series;
    const std::string& path = options->positional[0];
    if (const int read = readValuesFile(path, context.locale, [&](double v) { series.append(v); }); read != ExitOk)
        return read;

    // One pass over the values: the results hold the statistics too.
    const MeasurementResults results
        = computeMeasurementResults(series.values(), parameters->kind, parameters->inputs, *mounted);
    JsonObject json;
    json.number("count", static_cast<double>(series.count()));
    if (!results.statistics) {
        for (const char* key : { "mean", "sigma", "mean_plus_3sigma", "maximum", "test_time_ms" })
            json.raw(key, "null");
        json.raw("test_time_source", "null").raw("safety_distance_mm", "null");
        if (results.standard == SafetyStandard::AnsiB11)
            json.raw("safety_distance_in", "null");
    } else {
        const StopTimeStatistics& s = *results.statistics;
        json.number("mean", s.mean)
            .number("sigma", s.sigma)
            .number("mean_plus_3sigma", s.meanPlus3Sigma)
            .number("maximum", s.maximum);
        if (s.hasTestTime) {
            json.number("test_time_ms", s.testTime);
            json.string("test_time_source", s.source == TestTimeSource::MeanPlus3Sigma ? "MeanPlus3Sigma" : "Maximum");
        } else {
            json.raw("test_time_ms", "null").raw("test_time_source", "null");
        }
        json.number("safety_distance_mm", results.hasDistance() ? std::optional(results.distanceMm) : std::nullopt);
        if (results.standard == SafetyStandard::AnsiB11)
            json.number(
                "safety_distance_in", results.hasDistance() ? std::optional(results.distanceInches) : std::nullopt);
        if (results.verdict) {
            json.number("mounted_distance_mm", results.verdict->mountedMm)
                .number("margin_mm", results.verdict->differenceMm())
                .string("verdict", results.verdict->pass ? "pass" : "fail");
        }
    }
    // Named when chosen: left at ISO, the output is what it always was.
    if (options->has("standard"))
        json.string("standard", standardIdentifier(parameters->inputs.standard));
    std::cout << json.str() << "\n";
    return ExitOk;
}

} // namespace tarvik::cli
