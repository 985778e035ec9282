#pragma once
// The standards a safety distance is computed under, and the times only the US one adds. Each
// standard is one descriptor (core/SafetyStandardDescriptor.h, the table in
// core/SafetyStandard.cpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

// The number is stored in project files and in the settings file.
enum class SafetyStandard : uint8_t {
    Iso13855 = 0, // ISO 13855:2010, S = K * T + C in mm
    AnsiB11 = 1,  // ANSI B11.19 / OSHA, Ds = K * (T + Tr + Tbm) + Dpf in inches
};

// Every standard, in the order the standard choices list them.
std::span<const SafetyStandard> allSafetyStandards();

const char* standardName(SafetyStandard standard); // "ISO 13855:2010", "ANSI B11.19 / OSHA"
// Name used by tools on the command line and in JSON: "iso", "ansi".
const char* standardIdentifier(SafetyStandard standard);
std::optional<SafetyStandard> standardFromIdentifier(std::string_view name);
std::optional<SafetyStandard> standardFromNumber(int number);
// "iso|ansi", for usage messages.
const char* standardIdentifierList();

// The times the ANSI formula adds to the measured stopping time.
struct AnsiTimes {
    double responseMs = 0; // Tr, the safety device's response time
    // Without a brake monitor the allowance is a share of the stopping time, not a time of its own.
    bool brakeMonitor = true;
    double brakeMonitorMs = 0; // Tbm, when there is a brake monitor

    bool operator==(const AnsiTimes&) const = default;
};

} // namespace tarvik
