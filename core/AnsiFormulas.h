#pragma once
// The US safety distance, Ds = K * (T + Tr + Tbm) + Dpf, after ANSI B11.19 and OSHA 1910.217.
// Computed in inches with K = 63 in/s; T is the measured stopping time (Ts + Tc), Tr the safety
// device's response time and Tbm the brake-monitor allowance. Pure functions.

#include "core/SafetyDevice.h"
#include "core/SafetyStandard.h"

#include <cstdint>
#include <optional>

namespace tarvik {

inline constexpr double kAnsiHandSpeedInchesPerSecond = 63;
// Without a brake monitor, Tbm is this share of the stopping time.
inline constexpr double kAnsiNoBrakeMonitorShare = 0.2;
// Penetration factor of a light curtain whose resolution is too coarse to stop a hand, and of
// any device the body reaches across (parallel approach).
inline constexpr double kAnsiCoarseCurtainPenetrationInches = 36;
inline constexpr double kAnsiParallelApproachPenetrationInches = 48;
// Resolutions above this (2.5 in) take the coarse curtain's penetration factor.
inline constexpr double kAnsiFineCurtainLimitMm = 64;

// Every term of the formula, in the units the standard writes them.
struct AnsiDistanceTerms {
    double stoppingTimeMs = 0;    // T
    double responseTimeMs = 0;    // Tr
    double brakeMonitorMs = 0;    // Tbm
    double penetrationInches = 0; // Dpf
    double distanceInches = 0;    // Ds
};

// Tbm for a stopping time T: the entered time, or 20 % of T without a brake monitor.
double ansiBrakeMonitorMs(const AnsiTimes& times, double stoppingTimeMs);

// Dpf for a kind, or nothing when the kind has none or its parameter is not a number (or,
// for a curtain, a negative resolution).
std::optional<double> ansiPenetrationInches(SafetyDeviceKind kind, const SafetyDeviceSetup& inputs);

// The terms and Ds for a stopping time in ms, or nothing when Dpf is unknown.
std::optional<AnsiDistanceTerms> ansiDistance(
    SafetyDeviceKind kind, double stoppingTimeMs, const SafetyDeviceSetup& inputs);

} // namespace tarvik
