#pragma once
// Is the safety device mounted far enough away? The verdict compares the distance at which it
// is mounted with the required safety distance, both unrounded; equality passes. Its numbers
// are shown so that they never look better than they are.

#include "core/NumberFormat.h"

#include <optional>
#include <string>

namespace tarvik {

struct MountingVerdict {
    bool pass = false;
    double mountedMm = 0;
    double requiredMm = 0;

    // mounted - required: the margin when positive, how much too close when negative.
    double differenceMm() const { return mountedMm - requiredMm; }
};

// Nothing unless both distances are known and finite.
std::optional<MountingVerdict> mountingVerdict(std::optional<double> mountedMm, std::optional<double> requiredMm);

// The verdict's three numbers as shown, all with `decimals` decimals.
struct ShownVerdictNumbers {
    double mountedMm = 0;  // rounded to the nearest step
    double requiredMm = 0; // rounded up (core/DistanceRounding.h), as the headline shows it
    // The margin of a pass rounded down, the shortfall of a fail rounded up: toward the unsafe
    // side. Never negative.
    double marginMm = 0;
    int decimals = 0;
};

// Whole millimetres, unless rounding would make the shown distances contradict the verdict
// (a fail whose rounded distances are equal, a pass whose rounded mounted distance is smaller):
// then as few decimals as avoid that, up to 3.
ShownVerdictNumbers shownVerdictNumbers(const MountingVerdict& verdict);

// The verdict's sentence. %1 is the mounted distance, %2 the required one, %3 the margin or the
// shortfall, each in mm.
struct VerdictTexts {
    std::string pass = "PASS: mounted %1 mm ≥ required %2 mm (margin %3 mm)";
    std::string fail = "FAIL: mounted %1 mm < required %2 mm (%3 mm too close)";
};

std::string verdictText(const MountingVerdict& verdict, const VerdictTexts& texts, const NumberLocale& locale);

} // namespace tarvik
