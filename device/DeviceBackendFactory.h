#pragma once
// Which backend the device link talks through: the real instrument (found by its USB product
// string, or on an explicit port), or the simulated instrument.

#include "device/Clock.h"
#include "device/SerialBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

// The port word that selects the simulated instrument.
inline constexpr std::string_view SimulatorPort = "sim";

// The port to use, the first that is set of: the explicit port (a tool's --port), the
// environment variable TARVIK_PORT, "sim" when the settings' Device/Backend is "simulator"
// (any case), the settings' Device/Port. Empty means: search for the instrument.
std::string chooseDevicePort(
    std::string_view explicitPort, std::string_view settingsPort, std::string_view settingsBackend);

// A backend for a port chosen above: "sim" gives the simulated instrument (calibrated 90
// days before the clock's date, running on that clock), anything else the system's backend
// below.
std::unique_ptr<SerialBackend> makeDeviceBackend(const std::string& port, Clock& clock);

// The system's backend for the real instrument on `port` (empty: search by the USB product
// string): the tty backend on Linux (SerialPortBackend_posix.cpp); on Windows
// (SerialPortBackend_win.cpp) the COM port named ("COM7"), else the D2XX library and then the
// COM port found by description, tried in that order at every open.
std::unique_ptr<SerialBackend> makeSerialPortBackend(const std::string& port);

} // namespace tarvik
