#pragma once
// The seven kinds of safety device, the program-wide selection, the texts the main window
// shows for it, and the choice of formula for a kind.

#include "NumberFormat.h"
#include "SafetyStandard.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// The number is also the page index of the device dialog and the calculator, the picture
// index and the value stored in project files.
enum SafetyDeviceKind : int32_t { VLC = 0, HLC = 1, Scanner = 2, TwoHand = 3, EStop = 4, Door = 5, Mat = 6 };
inline constexpr int32_t SafetyDeviceKindCount = 7;

// Out-of-range kinds (from a damaged project file) are tested as unsigned numbers.
constexpr bool isValidSafetyDeviceKind(int32_t kind)
{
    return static_cast<uint32_t>(kind) < static_cast<uint32_t>(SafetyDeviceKindCount);
}

// Built-in English texts; the language catalogue may replace them.
// The height fields' values until the user types another, in mm.
inline constexpr double kDefaultHlcHeightMm = 100;
inline constexpr double kDefaultScannerHeightMm = 300;

const char* defaultAbbreviation(int32_t kind); // "VLC", "HLC", "Scanner", "Two Hand", ...
const char* defaultDisplayName(int32_t kind);  // "Vertical Light Curtain", ...
// Name used by tools on the command line: VLC HLC Scanner TwoHand EStop Door Mat.
const char* kindIdentifier(int32_t kind);
std::optional<int32_t> kindFromIdentifier(std::string_view name);

struct SafetyDeviceSelection {
    int32_t ID = VLC;
    std::string Name;
    double d = 14;      // VLC resolution, -1 otherwise or when unparsable
    double Height = -1; // HLC or Scanner height, -1 otherwise or when unparsable
};

// "d=14 mm", "H=300 mm" or "---", the number in the shortest general form of the locale.
std::string deviceParamsText(const SafetyDeviceSelection& selection, const NumberLocale& locale);

// The parameters the results display hands to the formula; an empty optional stands for a
// field whose text is not a number.
struct SafetyDistanceInputs {
    double d = 14;
    bool nonIndustrial = false; // the box is both checked and enabled
    std::optional<double> hlcHeight;
    std::optional<double> scannerHeight;
    std::optional<double> doorC;
    std::optional<double> stepHeight;
    // The standard the distance is computed under, and the times only ANSI adds.
    SafetyStandard standard = SafetyStandard::Iso13855;
    AnsiTimes ansi;
};

// The safety distance in mm for a stopping time T in seconds under the inputs' standard, or
// nothing when the kind is unknown or its parameter (under ANSI also Tr or Tbm) is not a number
// inside its range (core/ParameterRanges.h).
std::optional<double> safetyDistanceFor(int32_t kind, double T, const SafetyDistanceInputs& inputs);

} // namespace tarvik
