#pragma once
// One descriptor per standard: what the program computes, shows and prints differently under
// it. Read by the results, the windows, the report and the tools; none of them asks which
// standard it is.

#include "core/SafetyDevice.h"
#include "core/SafetyStandard.h"

#include <span>

namespace tarvik {

enum class LengthUnit : uint8_t { Millimetre, Inch };

// A formula a standard brings for a kind.
struct StandardFormula {
    SafetyDeviceKind kind;
    DistanceFormula formula;
};

// What the report explains under the distance.
enum class DistanceExplanation : uint8_t {
    StandardText, // the standard's own lines of text (the catalogue's ISO text)
    FormulaTerms, // the formula with every term filled in (the ANSI explanation)
};

struct SafetyStandardDescriptor {
    SafetyStandard standard;
    const char* identifier; // "iso", "ansi"
    const char* name;       // "ISO 13855:2010"
    // The unit its formulas give: shown first, and the one the unrounded result is kept in.
    LengthUnit unit;
    // It adds the safety device's response time Tr and the brake-monitor allowance Tbm.
    bool addsDeviceTimes;
    DistanceExplanation explanation;
    // Formulas for kinds that do not bring their own for this standard.
    std::span<const StandardFormula> formulas;
};

const SafetyStandardDescriptor& descriptorOf(SafetyStandard standard);

// A length in the standard's unit, in millimetres and in inches.
double millimetresFrom(const SafetyStandardDescriptor& standard, double length);
double inchesFrom(const SafetyStandardDescriptor& standard, double length);

} // namespace tarvik
