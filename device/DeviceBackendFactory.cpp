/*
 * Settles which port word applies and builds the matching backend, simulated or real.
 */
#include "device/DeviceBackendFactory.h"

#include "device/SimulatorBackend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tarvik {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal here takes no end for b and would read past
    // a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string chooseDevicePort(
    std::string_view explicitPort, std::string_view settingsPort, std::string_view settingsBackend)
{
    if (!explicitPort.empty())
        return std::string(explicitPort);
    // A variable that is set but empty counts as not set.
    if (const char* environment = std::getenv("TARVIK_PORT"); environment != nullptr && *environment != '\0')
        return environment;
    // Outranks the port in the settings: backend "Simulator" with port "COM7" gives "sim".
    if (equalsIgnoringCase(settingsBackend, "simulator"))
        return std::string(SimulatorPort);
    return std::string(settingsPort);
}

std::unique_ptr<SerialBackend> makeDeviceBackend(const std::string& port, Clock& clock)
{
    // Case matters here: "SIM" goes to the serial backend.
    if (port == SimulatorPort) {
        InstrumentSetup setup = recentlyCalibratedInstrument(clock.localNow());
        // The seed is the low 32 bits of the clock's tick count, so a hand-moved clock standing at
        // the same time gives the same seed again.
        setup.seed = static_cast<uint32_t>(clock.now().time_since_epoch().count());
        return std::make_unique<SimulatorBackend>(std::move(setup), clock);
    }
    return makeSerialPortBackend(port);
}

} // namespace tarvik
