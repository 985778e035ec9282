#pragma once
// The instrument through a COM port on Windows: the virtual COM port driver of its USB-serial
// bridge, which Windows Update installs by itself. The port is named ("COM7") or found by the
// instrument's USB description through SetupAPI at each open. Win32 serial I/O: 57600 8N1,
// no flow control, DTR and RTS on (as a tty opened on Linux has them), COMMTIMEOUTS for the
// read and write time-outs, PurgeComm, and ClearCommError for the queue status. A port that
// fails ClearCommError, a read or a write (the instrument was unplugged) is closed: the queue
// status fails from then on, and the next open looks for the port again.

#include "device/ComPortSearch.h"
#include "device/SerialBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// The ports of the ports class that are present, through SetupAPI.
std::vector<ComPortEntry> listComPorts();

class ComPortBackend final : public SerialBackend {
public:
    // port: a port word ("COM7", "\\.\COM7") to open whatever it describes; empty: the port
    // whose description is the one asked for, among those listPorts gives. A word that is no
    // COM port opens nothing.
    explicit ComPortBackend(std::string port = {}, std::function<std::vector<ComPortEntry>()> listPorts = listComPorts);
    ~ComPortBackend() override;
    ComPortBackend(const ComPortBackend&) = delete;
    ComPortBackend& operator=(const ComPortBackend&) = delete;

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
    // The open port's name ("COM7").
    std::string linkName() const override { return m_openPort; }

private:
    bool isOpen(DeviceHandle handle) const;
    void closePort();
    // Closes the port after a failed call: the device is gone.
    DeviceStatus lost();

    std::string m_port;
    std::function<std::vector<ComPortEntry>()> m_listPorts;
    void* m_file = nullptr; // HANDLE
    std::string m_openPort;
    DeviceHandle m_current = 0;
    DeviceHandle m_nextHandle = 1;
};

} // namespace tarvik
