#pragma once
// The instrument link's settings, section "Device" of the settings file:
//   Port     the serial device to use ("/dev/ttyUSB0"); empty: search for the instrument
//   Backend  "simulator" for the built-in simulated instrument; empty: the real one
// The program never writes these keys on its own; writeSettings leaves them as they are.

#include "settings/IniDocument.h"
#include "settings/IniFileIo.h"

#include <filesystem>
#include <string>

namespace tarvik {

inline constexpr std::string_view kDeviceSection = "Device";
inline constexpr std::string_view kSimulatorBackend = "simulator";

struct DeviceSettings {
    std::string port;
    std::string backend;

    // Backend names are compared without regard to case.
    bool usesSimulator() const;
};

DeviceSettings readDeviceSettings(const IniDocument& ini);

// From the settings file; a missing or unreadable file gives empty settings.
DeviceSettings readDeviceSettings(const std::filesystem::path& settingsFile);

void writeDeviceSettings(IniDocument& ini, const DeviceSettings& device);

// Changes the two keys in the settings file, keeping everything else in it.
FileStatus writeDeviceSettings(const std::filesystem::path& settingsFile, const DeviceSettings& device);

} // namespace tarvik
