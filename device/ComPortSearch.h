#pragma once
// Which COM port is the instrument's, from what Windows' device manager (SetupAPI) tells about
// each port of the ports class. Kept apart from the system calls so that it is tested on every
// system with recorded values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One port as SetupAPI describes it.
struct ComPortEntry {
    std::string busReportedDescription; // the USB product string, where the bus reports it
    std::string friendlyName;           // as the device manager lists it, usually "... (COM7)"
    std::string portName;               // the PortName value of the device's registry key
};

// The name of a COM port ("COM7") from a port word, any case, or from the device path
// "\\.\COM7"; nothing for anything else (no other device or file is opened as a port).
std::optional<std::string> comPortName(std::string_view port);

// The path to open a COM port by, "\\.\COM7", which also reaches ports above COM9.
std::string comDevicePath(const std::string& portName);

// The port of the first entry whose bus-reported description is `description`, or whose
// friendly name is `description` alone or followed by " (<its port>)". Entries whose PortName
// is not a COM port are passed over. Empty when none fits.
std::string findInstrumentPort(const std::vector<ComPortEntry>& ports, std::string_view description);

} // namespace tarvik
