#pragma once
// Which backend the device link talks through: the real instrument on a tty (found by its
// USB product string, or on an explicit port), or the simulated instrument.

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
// days before the clock's date, running on that clock), empty a tty found by its USB product
// string, anything else that tty path.
std::unique_ptr<SerialBackend> makeDeviceBackend(const std::string& port, Clock& clock);

// The system's backend for the real instrument on `port` (empty: search by the USB product
// string): the tty backend on Linux (SerialPortBackend_posix.cpp). Windows has no USB backend
// yet (SerialPortBackend_win.cpp): every open there finds no instrument.
std::unique_ptr<SerialBackend> makeSerialPortBackend(const std::string& port);

} // namespace tarvik
