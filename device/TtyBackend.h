#pragma once
// The serial backend for Linux: the instrument's USB-serial bridge appears as a tty. The
// device is found by the USB product string under /sys/class/tty (walking up from each
// tty's device to the USB device that has a "product" file), or an explicit port is used.
// The tty is opened raw; time-outs are poll() deadlines, the queue status is FIONREAD,
// purging is tcflush. A device that vanished or hung up makes the queue status fail; the
// next open looks for it again. Opening a path that is not a tty fails.

#include "device/SerialBackend.h"

#include <string>

namespace tarvik {

class TtyBackend final : public SerialBackend {
public:
    // port: a device path to open regardless of the description; empty: search sysfs.
    // sysClassTty and devDirectory are where the search looks (tests point them elsewhere).
    explicit TtyBackend(
        std::string port = {}, std::string sysClassTty = "/sys/class/tty", std::string devDirectory = "/dev");
    ~TtyBackend() override;
    TtyBackend(const TtyBackend&) = delete;
    TtyBackend& operator=(const TtyBackend&) = delete;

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

    // The device path the search finds for a USB product string, or empty.
    std::string findPortByProduct(const std::string& product) const;
    // The path of the open device, or empty.
    const std::string& openPath() const { return m_openPath; }

private:
    bool isOpen(DeviceHandle handle) const { return m_fd >= 0 && handle != 0 && handle == m_current; }
    void closeDevice();

    std::string m_port;
    std::string m_sysClassTty;
    std::string m_devDirectory;
    int m_fd = -1;
    std::string m_openPath;
    DeviceHandle m_current = 0;
    DeviceHandle m_nextHandle = 1;
    uint32_t m_readTimeoutMs = 300;
    uint32_t m_writeTimeoutMs = 300;
};

} // namespace tarvik
