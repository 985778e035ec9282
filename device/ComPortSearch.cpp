/*
 * Checks and normalises COM port names and picks the instrument's port from a list of entries,
 * passing each entry's name through the same check as a port word given by hand.
 */
#include "device/ComPortSearch.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

std::optional<std::string> comPortName(std::string_view port)
{
    constexpr std::string_view devicePrefix = "\\\\.\\";
    if (port.substr(0, devicePrefix.size()) == devicePrefix)
        port.remove_prefix(devicePrefix.size());
    // Three letters and one to three digits. The bound also keeps std::stoi below in range, with
    // 999 the largest number it can meet.
    if (port.size() < 4 || port.size() > 6)
        return std::nullopt;
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    if (upper(port[0]) != 'C' || upper(port[1]) != 'O' || upper(port[2]) != 'M')
        return std::nullopt;
    const std::string_view number = port.substr(3);
    // A leading zero is refused, so "COM07" does not pass for "COM7".
    if (number.front() == '0'
        || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Windows numbers COM ports from 1 to 256.
    if (std::stoi(std::string(number)) > 256)
        return std::nullopt;
    return "COM" + std::string(number);
}

std::string comDevicePath(const std::string& portName)
{
    return "\\\\.\\" + portName;
}

std::string findInstrumentPort(const std::vector<ComPortEntry>& ports, std::string_view description)
{
    for (const ComPortEntry& entry : ports) {
        const auto name = comPortName(entry.portName);
        if (!name)
            continue;
        // The friendly name is compared with the port name as the entry spells it; only the
        // returned name is normalised.
        const std::string withPort = std::string(description) + " (" + entry.portName + ")";
        if (entry.busReportedDescription == description || entry.friendlyName == description
            || entry.friendlyName == withPort)
            return *name;
    }
    return {};
}

} // namespace tarvik
