#pragma once
// The instrument through the bridge maker's D2XX library on Windows. ftd2xx.dll is loaded at
// run time, not bound at load time, so the program starts without the driver: an open then
// fails, and the next way is tried (FallbackBackend.h). The library is looked for in the
// program's folder and the system folder only, never in the current folder. It is loaded at
// the first open and, while it cannot be used, again at each later one (a driver installed
// meanwhile is found). The device is opened by its description; the previous handle is closed
// first (the library lets one handle hold a device), and the last one when the backend ends.

#include "device/SerialBackend.h"

#include <memory>
#include <string>

namespace tarvik {

class D2xxBackend final : public SerialBackend {
public:
    // library: the file name (searched as above) or a full path (tests).
    explicit D2xxBackend(std::wstring library = L"ftd2xx.dll");
    ~D2xxBackend() override;
    D2xxBackend(const D2xxBackend&) = delete;
    D2xxBackend& operator=(const D2xxBackend&) = delete;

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
    // "D2XX" while a device is open.
    std::string linkName() const override;

    // Why the last open did not reach the library's open ("ftd2xx.dll is not installed",
    // "ftd2xx.dll lacks FT_Purge"), or what its open answered; empty after a successful open.
    const std::string& lastFailure() const { return m_lastFailure; }

private:
    struct Library;
    bool load();
    bool isOpen(DeviceHandle handle) const;
    void closeDevice();

    std::wstring m_libraryName;
    std::unique_ptr<Library> m_library;
    void* m_device = nullptr; // FT_HANDLE
    DeviceHandle m_current = 0;
    DeviceHandle m_nextHandle = 1;
    std::string m_lastFailure;
};

} // namespace tarvik
