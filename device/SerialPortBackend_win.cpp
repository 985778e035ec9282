// The real instrument on Windows. The USB backends (the bridge maker's D2XX library, the COM
// port) are still to come; until then no instrument is found, and the simulated instrument
// ("sim") is the one the program can measure with.

#include "device/DeviceBackendFactory.h"

namespace tarvik {
namespace {

class NoSerialPortBackend final : public SerialBackend {
public:
    DeviceStatus openByDescription(const char*, DeviceHandle& handle) override
    {
        handle = 0;
        return DeviceNotFound;
    }
    DeviceStatus setTimeouts(DeviceHandle, uint32_t, uint32_t) override { return DeviceInvalidHandle; }
    DeviceStatus setBaudRate(DeviceHandle, uint32_t) override { return DeviceInvalidHandle; }
    DeviceStatus setDataCharacteristics(DeviceHandle, uint8_t, uint8_t, uint8_t) override
    {
        return DeviceInvalidHandle;
    }
    DeviceStatus setFlowControl(DeviceHandle, uint16_t, uint8_t, uint8_t) override { return DeviceInvalidHandle; }
    DeviceStatus purge(DeviceHandle, uint32_t) override { return DeviceInvalidHandle; }
    DeviceStatus getQueueStatus(DeviceHandle, uint32_t& queuedBytes) override
    {
        queuedBytes = 0;
        return DeviceInvalidHandle;
    }
    DeviceStatus write(DeviceHandle, const uint8_t*, uint32_t, uint32_t& written) override
    {
        written = 0;
        return DeviceInvalidHandle;
    }
    DeviceStatus read(DeviceHandle, uint8_t*, uint32_t, uint32_t& bytesRead) override
    {
        bytesRead = 0;
        return DeviceInvalidHandle;
    }
};

} // namespace

std::unique_ptr<SerialBackend> makeSerialPortBackend(const std::string&)
{
    return std::make_unique<NoSerialPortBackend>();
}

} // namespace tarvik
