// device info and device measure: the instrument on the command line, through the same poll
// step, initialisation and start handling as the main window.

#include "Commands.h"
#include "core/StopTimeSeries.h"
#include "device/Clock.h"
#include "device/DeviceBackendFactory.h"
#include "device/MeasurementCycle.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

namespace tarvik::cli {
namespace {

using std::chrono::milliseconds;

// The window's part, without a window: the warning on standard error, the values into a series.
class CommandLineView final : public DeviceLinkView {
public:
    // Grows by one value per finished measurement, through valueMeasured. runMeasure learns that a
    // measurement is done by watching this count, and reads the value at the index the count had
    // before the start.
    StopTimeSeries series;

    // The empty overrides below drop what a window would display. The commands ask the cycle for
    // its state instead: connect reads linkState, runMeasure reads measuring and countsLeftOut.
    void showBeacon(int) override { }
    void showStatusText(const std::string&) override { }
    void setStartButtonEnabled(bool) override { }
    void setMeasurementControlsEnabled(bool) override { }
    void showDeviceInformation(const std::vector<std::string>&) override { }
    void showWarning(const std::string& text) override { std::cerr << "tarvik-cli: warning: " << text << "\n"; }
    void releaseByDistanceCleared() override { }
    void valueMeasured(double stoptime) override { series.append(stoptime); }
};

// Everything the main window owns for the device link.
struct DeviceSession {
    // The initialisers hand each object to the next: the clock to the backend, the backend to the
    // transport, and everything together to the cycle.
    DeviceSession(const std::string& port, const NumberLocale& numberLocale)
        : locale(numberLocale)
        , backend(makeDeviceBackend(port, clock))
        , transport(*backend)
        , cycle(transport, info, view, texts, clock, random, locale)
    {
    }

    // No exchange of this session waits past the deadline.
    void limitTo(Clock::TimePoint deadline) { transport.setDeadline(clock, deadline); }

    // Polls until the instrument is open and initialised, a tick a second while none is
    // found, at once otherwise. False when the deadline has passed or the instrument answered
    // with invalid data.
    bool connect(Clock::TimePoint deadline)
    {
        // The poll step comes before the checks, so even a time-out of 0 gives the instrument one
        // attempt, and a link that became ready during the last step counts although the deadline
        // has passed meanwhile.
        while (true) {
            cycle.pollStep();
            if (cycle.linkState() == MeasurementCycle::LinkState::Ready)
                return true;
            // Invalid data ends the wait at once instead of using up the time-out. The link state
            // stays readable for connectError.
            if (cycle.linkState() == MeasurementCycle::LinkState::InvalidData)
                return false;
            if (clock.now() >= deadline)
                return false;
            // Only a missing instrument is waited for; one that was found goes straight on to its
            // next step. The sleep is cut at the deadline: with 400 ms left it lasts 400 ms, then
            // one last poll follows before the loop gives up.
            if (cycle.linkState() == MeasurementCycle::LinkState::NoDevice)
                clock.sleepUntil(std::min(deadline, clock.now() + milliseconds(1000)));
        }
    }

    // The declaration order matters, because members are constructed in this order whatever the
    // constructor lists. The clock must stand before the backend, the backend before the
    // transport, and the cycle last, since it is given all the others. Destruction runs the other
    // way, so the cycle goes first.
    SystemClock clock;
    SystemRandomSource random;
    NumberLocale locale;
    std::unique_ptr<SerialBackend> backend;
    DeviceTransport transport;
    DeviceInfo info;
    CommandLineView view;
    DeviceLinkTexts texts;
    MeasurementCycle cycle;
};

// Caps the connecting part of runMeasure only: with the default of 30 s connecting gets 5 s, with
// --timeout 3 it gets 3 s. runInfo lets connecting use its whole time-out.
constexpr milliseconds MeasureConnectLimit { 5000 };

// Turns the state in which connect gave up into a message, so call it on the same session with no
// poll step in between. Returns the exit code of inputError.
int connectError(const DeviceSession& session)
{
    switch (session.cycle.linkState()) {
    case MeasurementCycle::LinkState::NoDevice:
        return inputError(session.texts.noDeviceFound);
    case MeasurementCycle::LinkState::InvalidData:
        return inputError(session.texts.instrumentInvalidData + " (" + session.cycle.invalidDataFault() + ")");
    // The deadline passed after an instrument was found but before it was ready.
    default:
        return inputError("the instrument did not answer its initialisation");
    }
}

// The time-out in whole milliseconds, with `fallback` in seconds when the option is missing. On
// nothing the message is already written, so callers just return ExitUsage.
std::optional<milliseconds> timeoutOption(const ParsedOptions& options, const NumberLocale& locale, double fallback)
{
    const auto text = options.last("timeout");
    if (!text)
        return milliseconds(static_cast<long long>(fallback * 1000));
    const auto seconds = parseNumberArgument(*text, locale);
    // NaN would pass both range comparisons, as each is false for it, so isfinite has to refuse it
    // before the cast below. The range is 0 to one day.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > 86400) {
        usageError("--timeout: not a number of seconds: " + *text);
        return std::nullopt;
    }
    // The cast cuts off fractions of a millisecond: 2.5 becomes 2500 ms, 0.0005 becomes 0 ms.
    return milliseconds(static_cast<long long>(*seconds * 1000));
}

std::string deviceInfoJson(const DeviceInfo& info)
{
    // Integers as integers ("100000", not "1e+05").
    const auto integer = [](uint32_t value) { return std::to_string(value); };
    JsonObject json;
    json.raw("SS_Speed", integer(info.standstillSpeed))
        .string("SN", info.serialNumber)
        .raw("LastCalib_Year", integer(info.lastCalibrationYear))
        .raw("LastCalib_Month", integer(info.lastCalibrationMonth))
        .raw("LastCalib_day", integer(info.lastCalibrationDay))
        .boolean("Calibrated", info.calibrated)
        .raw("Calib_Nasobitel", integer(info.calibrationMultiplier))
        .raw("Calib_Delitel", integer(info.calibrationDivisor))
        .raw("Pocet_Spusteni", integer(info.startCount))
        .raw("Firmware_MainVersion", integer(info.firmwareMainVersion))
        .raw("Firmware_SubVersion", integer(info.firmwareSubVersion))
        .boolean("Pripojeno", info.connected);
    return json.str();
}

// Checks every argument before it builds the session, so a usage error never starts to look for an
// instrument.
int runInfo(const Context& context, const Args& args)
{
    const auto options = parseOptions(args, { "port", "timeout" }, {});
    if (!options)
        return ExitUsage;
    if (!options->positional.empty())
        return usageError("device info: unexpected argument " + options->positional.front());
    const auto timeout = timeoutOption(*options, context.locale, 3);
    if (!timeout)
        return ExitUsage;

    DeviceSession session(chooseDevicePort(options->last("port").value_or(""), "", ""), context.locale);
    // The time-out starts once the session exists and is measured on the session's own clock, the
    // one the transport compares with. limitTo must come before connect, or a single exchange
    // could outlast the deadline that connect checks only between steps.
    const auto deadline = session.clock.now() + *timeout;
    session.limitTo(deadline);
    if (!session.connect(deadline))
        return connectError(session);
    // Reached only when the link is ready, so standard output stays empty on failure.
    std::cout << deviceInfoJson(session.info) << "\n";
    return ExitOk;
}

int runMeasure(const Context& context, const Args& args)
{
    const auto options = parseOptions(
        args, { "port", "count", "distance", "timeout" }, { "by-distance", "by-speed", "direction-change" });
    if (!options)
        return ExitUsage;
    if (!options->positional.empty())
        return usageError("device measure: unexpected argument " + options->positional.front());
    long long count = 1;
    if (const auto text = options->last("count")) {
        const auto value = parseNumberArgument(*text, context.locale);
        // The comparison with floor refuses fractions such as 2.5, and also NaN, which passes the
        // two range checks but is unequal to itself.
        if (!value || *value < 1 || *value > 100000 || std::floor(*value) != *value)
            return usageError("--count: not a number of measurements: " + *text);
        count = static_cast<long long>(*value);
    }
    const auto timeout = timeoutOption(*options, context.locale, 30);
    if (!timeout)
        return ExitUsage;

    int exitCode = ExitOk;
    // The number itself is dropped: this only refuses a bad distance before the session opens. The
    // cycle gets the text as typed, through releaseDistanceText.
    if (options->has("distance")
        && !rangedOption(*options, "distance", Parameter::ReleaseDistance, context.locale, exitCode))
        return exitCode;

    DeviceSession session(chooseDevicePort(options->last("port").value_or(""), "", ""), context.locale);
    MeasurementStart start;
    start.releaseDistanceText = options->last("distance").value_or("0");
    start.releaseBySpeed = options->has("by-speed");
    start.directionChangeDetection = options->has("direction-change");
    // The time-out covers the whole run; connecting may take at most MeasureConnectLimit of
    // it, every measurement what is left.
    const auto started = session.clock.now();
    // One deadline for all measurements together; it is not renewed for each of the `count`
    // starts.
    const auto deadline = started + *timeout;
    session.limitTo(deadline);
    if (!session.connect(std::min(deadline, started + MeasureConnectLimit)))
        return connectError(session);

    for (long long i = 0; i < count; ++i) {
        // Each start reads the box again: a distance that is no whole number unticks it.
        start.releaseByDistance = options->has("by-distance");
        // Also the index the next value will have: with two values in the series, the third
        // measurement is read at index 2.
        const size_t before = session.view.series.count();
        const size_t leftOutBefore = session.cycle.countsLeftOut();
        session.cycle.startMeasurement(start);
        const auto zeroCount = [&] { return session.cycle.countsLeftOut() != leftOutBefore; };
        // Tested ahead of the general check below, which would otherwise blame the start or the
        // time-out for a count that was left out.
        if (zeroCount())
            return inputError(session.texts.zeroCountLeftOut);
        // A start may have delivered its value already, or be under way; only when neither holds
        // did it fail. The clock then tells a time-out from a refusal.
        if (session.view.series.count() == before && !session.cycle.measuring()) {
            return inputError(session.clock.now() >= deadline
                    ? "no measured value arrived within the time-out"
                    : "the instrument did not accept the start of a measurement");
        }
        // Poll faster than the window's second while the value is on its way.
        while (session.view.series.count() == before) {
            if (zeroCount())
                return inputError(session.texts.zeroCountLeftOut);
            // The loop condition has just seen that no value arrived, so a cycle that is no longer
            // measuring here has lost the measurement rather than finished it.
            if (!session.cycle.measuring())
                return inputError("the measurement was lost: the instrument was disconnected");
            if (session.clock.now() >= deadline)
                return inputError("no measured value arrived within the time-out");
            session.clock.sleepUntil(std::min(deadline, session.clock.now() + milliseconds(50)));
            session.cycle.pollStep();
        }
        // endl flushes, so a reading program gets each value as it arrives. Values already printed
        // stay valid output when a later measurement fails.
        std::cout << formatShortestRoundTrip(session.view.series.at(before)) << std::endl;
    }
    return ExitOk;
}

} // namespace

int runDevice(const Context& context, const Args& args)
{
    // Has to come first: both args[0] and begin() + 1 need at least one element.
    if (args.empty())
        return usageError("device: info or measure expected");
    const Args rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return runInfo(context, rest);
    if (args[0] == "measure")
        return runMeasure(context, rest);
    return usageError("device: unknown subcommand " + args[0] + " (info, measure)");
}

} // namespace tarvik::cli
