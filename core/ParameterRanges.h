#pragma once
// The range each number a person types or imports may take: finite and inside what the
// parameter can physically be. One table, keyed by parameter; the device dialog, the calculator,
// the safety advisor, the settings, the import and tarvik-cli all check against it, and the
// formulas give no distance for a parameter outside it.

#include "core/NumberFormat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// The instrument counts a stopping time in 24 bits of 0.8 us ticks: nothing longer is a
// measurement.
inline constexpr uint32_t kInstrumentLargestCount = (1u << 24) - 1;
inline constexpr double kInstrumentTickMs = 0.0008;
inline constexpr double kLongestStopTimeMs = kInstrumentLargestCount * kInstrumentTickMs; // 13421.772 ms

// The release distance the instrument takes, in whole mm.
inline constexpr double kLongestReleaseDistanceMm = 8000;

enum class Parameter : uint8_t {
    StopTime,                // t, ms: measured, typed or imported
    Resolution,              // d of a vertical light curtain, mm
    HlcHeight,               // H of a horizontal light curtain, mm
    ScannerHeight,           // H of a scanner's field, mm
    StepHeight,              // h of a pressure-sensitive mat, mm
    DoorC,                   // C of an interlocked door, mm
    EmitterReceiverDistance, // D between a curtain's emitter and receiver, mm
    MountedDistance,         // where the device is mounted, mm
    ResponseTime,            // Tr (ANSI), ms
    BrakeMonitorTime,        // Tbm (ANSI), ms
    TrendWarningPercent,     // the machine history's warning, %
    ReleaseDistance,         // the actuator's automatic release distance, whole mm
};
inline constexpr int kParameterCount = 12;

struct ParameterRange {
    Parameter parameter;
    const char* symbol; // as the formulas write it: "t", "d", "H", ...
    const char* unit;   // "ms", "mm", "%"
    double lowest;
    bool lowestIncluded;
    std::optional<double> highest; // included; none: any finite number above the lowest
    bool wholeNumber = false;
};

const ParameterRange& parameterRange(Parameter parameter);

// Finite, inside the range, and whole where the parameter counts whole units.
bool isInRange(Parameter parameter, double value);

// The value when it is in range, else nothing.
std::optional<double> inRange(Parameter parameter, std::optional<double> value);

// The range as a person reads it, in the locale's number format: "0 < t ≤ 13,421.772 ms",
// "d > 0 mm", "0 ≤ H ≤ 1,000 mm", "Tr ≥ 0 ms", "s = 0, 1, …, 8,000 mm" (whole numbers). Written
// in mathematical signs, which need no translation.
std::string rangeText(Parameter parameter, const NumberLocale& locale);

} // namespace tarvik
