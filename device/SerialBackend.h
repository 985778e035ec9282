#pragma once
// The USB-serial access under the device transport: nine operations, each answering with a
// status. A status is 0 for success and anything else for failure; callers never look at
// which failure it was. Backends: the Linux tty backend (TtyBackend.h), on Windows the bridge
// maker's D2XX library (D2xxBackend.h) and the COM port (ComPortBackend.h) tried in turn
// (FallbackBackend.h), and the in-process simulated instrument (SimulatorBackend.h).

#include <cstdint>
#include <string>

namespace tarvik {

using DeviceStatus = uint32_t;

// The values follow the bridge maker's numbering so that a failure reads the same everywhere.
enum : DeviceStatus {
    DeviceOk = 0,
    DeviceInvalidHandle = 1,
    DeviceNotFound = 2,
    DeviceNotOpened = 3,
    DeviceIoError = 4,
    DeviceInvalidParameter = 6,
    DeviceInvalidBaudRate = 7,
    DeviceOtherError = 18,
};

using DeviceHandle = uint32_t; // 0 = no device

// Arguments with the bridge maker's meaning.
enum : uint32_t { PurgeRxBuffer = 1, PurgeTxBuffer = 2 };
enum : uint8_t { StopBits1 = 0, StopBits2 = 2 };
enum : uint8_t { ParityNone = 0, ParityOdd = 1, ParityEven = 2 };
enum : uint16_t { FlowNone = 0x0000, FlowRtsCts = 0x0100, FlowXonXoff = 0x0400 };

// Every call except openByDescription names the handle an earlier open returned; a handle
// that is not the backend's current open device fails with DeviceInvalidHandle. A successful
// open replaces the previous device.
class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    virtual DeviceStatus openByDescription(const char* description, DeviceHandle& handle) = 0;
    virtual DeviceStatus setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs) = 0;
    virtual DeviceStatus setBaudRate(DeviceHandle handle, uint32_t baud) = 0;
    virtual DeviceStatus setDataCharacteristics(
        DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
        = 0;
    virtual DeviceStatus setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff) = 0;
    // mask: PurgeRxBuffer and/or PurgeTxBuffer.
    virtual DeviceStatus purge(DeviceHandle handle, uint32_t mask) = 0;
    // Fails when the device is gone (unplugged, hung up).
    virtual DeviceStatus getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes) = 0;
    // Sends up to n bytes within the write time-out.
    virtual DeviceStatus write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written) = 0;
    // Waits until n bytes have arrived or the read time-out has run out; bytes already
    // waiting are returned at once.
    virtual DeviceStatus read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead) = 0;

    // Where the open device is reached, for the status line where a system offers more than
    // one way ("D2XX", "COM7"); empty when nothing is open or there is only one way.
    virtual std::string linkName() const { return {}; }
};

} // namespace tarvik
