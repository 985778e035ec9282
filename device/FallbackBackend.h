#pragma once
// Several ways to the instrument, tried in order at every open: the first that opens the
// device carries the connection until the next open. On Windows: the bridge maker's D2XX
// library, then the COM port of its virtual COM port driver. A way that is not there (no
// library, no port) simply fails its open, and the next one is tried.

#include "device/SerialBackend.h"

#include <memory>
#include <vector>

namespace tarvik {

class FallbackBackend final : public SerialBackend {
public:
    // Tried in the order given; none may be null.
    explicit FallbackBackend(std::vector<std::unique_ptr<SerialBackend>> ways);

    DeviceStatus openByDescription(const char* description, DeviceHandle& handle) override;
    DeviceStatus setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs) override;
    DeviceStatus setBaudRate(DeviceHandle handle, uint32_t baud) override;
    DeviceStatus setDataCharacteristics(
        DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity) override;
    DeviceStatus setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff) override;
    DeviceStatus purge(DeviceHandle handle, uint32_t mask) override;
    DeviceStatus getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes) override;
    DeviceStatus write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written) override;
    DeviceStatus read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead) override;
    // The name the way in use gives.
    std::string linkName() const override;

private:
    // The way in use when `handle` is this backend's current one, else null.
    SerialBackend* current(DeviceHandle handle) const;

    std::vector<std::unique_ptr<SerialBackend>> m_ways;
    SerialBackend* m_current = nullptr;
    DeviceHandle m_innerHandle = 0; // the handle the way in use gave
    DeviceHandle m_handle = 0;      // the handle given out for it
    DeviceHandle m_nextHandle = 1;
};

} // namespace tarvik
