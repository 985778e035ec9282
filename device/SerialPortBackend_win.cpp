// The real instrument on Windows: a named COM port, or, when none is named, the bridge maker's
// D2XX library first and then the COM port of the virtual COM port driver, found by the
// instrument's USB description.

#include "device/ComPortBackend.h"
#include "device/D2xxBackend.h"
#include "device/DeviceBackendFactory.h"
#include "device/FallbackBackend.h"

namespace tarvik {

std::unique_ptr<SerialBackend> makeSerialPortBackend(const std::string& port)
{
    if (!port.empty())
        return std::make_unique<ComPortBackend>(port);
    std::vector<std::unique_ptr<SerialBackend>> ways;
    ways.push_back(std::make_unique<D2xxBackend>());
    ways.push_back(std::make_unique<ComPortBackend>());
    return std::make_unique<FallbackBackend>(std::move(ways));
}

} // namespace tarvik
