// calc, reflective and stats: the formulas and the statistics on the command line.

#include "Commands.h"
#include "StandardOptions.h"
#include "core/DistanceRounding.h"
#include "core/MeasurementResults.h"
#include "core/SafetyDevice.h"
#include "core/SafetyFormulas.h"
#include "core/SafetyStandardDescriptor.h"
#include "core/StopTimeSeries.h"
#include "core/Units.h"
#include "project/ValueImport.h"

#include <iostream>
#include <string_view>

namespace tarvik::cli {
namespace {

// The parameters a kind takes, with the device dialog's defaults where none is given.
struct KindParameters {
    SafetyDeviceKind kind = SafetyDeviceKind::Vlc;
    SafetyDeviceSetup inputs;
};

std::optional<KindParameters> kindParameters(
    const std::string& kindName, const ParsedOptions& options, const NumberLocale& locale, int& exitCode)
{
    KindParameters result;
    auto kind = kindFromIdentifier(kindName);
    if (!kind) {
        exitCode = usageError("unknown kind " + kindName + " (" + kindIdentifierList() + ")");
        return std::nullopt;
    }
    result.kind = *kind;
    result.inputs.kindNumber = storedNumber(*kind);
    // Each option is checked against the range of the parameter it is for this kind; an option
    // the kind does not take is still checked as the designed options always were: --d as a
    // resolution, --h as a step height, --c as a door's C.
    const struct {
        const char* option;
        Parameter parameter;
    } generalOptions[] = { { "d", Parameter::Resolution }, { "h", Parameter::StepHeight }, { "c", Parameter::DoorC } };
    for (const auto& general : generalOptions) {
        Parameter parameter = general.parameter;
        double defaultValue = defaultParameterValue(parameter);
        for (const KindParameter& own : descriptorOf(*kind).parameters)
            if (std::string_view(own.option) == general.option) {
                parameter = own.parameter;
                defaultValue = own.defaultValue;
            }
        const auto value = rangedOption(options, general.option, parameter, defaultValue, locale, exitCode);
        if (!value)
            return std::nullopt;
        // The option sets every parameter it stands for: --h is H of a curtain or a scanner and h of a mat.
        for (const SafetyDeviceDescriptor& each : allSafetyDeviceKinds())
            for (const KindParameter& own : each.parameters)
                if (std::string_view(own.option) == general.option)
                    result.inputs.setValue(own.parameter, *value);
    }
    result.inputs.nonIndustrial = options.flags.count("non-industrial") > 0;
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
    const std::optional<double> length = safetyDistanceInStandardUnit(parameters->kind, *tMs, parameters->inputs);
    if (!length)
        return inputError("the parameter of " + options->positional[0] + " is not usable");
    // Both from the formula's own unit: under ANSI its inches, not millimetres converted back.
    const SafetyStandardDescriptor& standard = descriptorOf(parameters->inputs.standard);
    const std::optional<double> distance = millimetresFrom(standard, *length);
    const double inches = inchesFrom(standard, *length);
    if (options->has("json")) {
        // Scripts get every digit; what they round is theirs to decide.
        std::cout << JsonObject()
                         .string("kind", descriptorOf(parameters->kind).identifier)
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
    const MeasurementResults results = computeMeasurementResults(series.values(), parameters->inputs, *mounted);
    JsonObject json;
    json.number("count", static_cast<double>(series.count()));
    if (!results.statistics) {
        for (const char* key : { "mean", "sigma", "mean_plus_3sigma", "maximum", "test_time_ms" })
            json.raw(key, "null");
        json.raw("test_time_source", "null").raw("safety_distance_mm", "null");
        if (descriptorOf(results.standard).unit == LengthUnit::Inch)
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
        if (descriptorOf(results.standard).unit == LengthUnit::Inch)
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
