#pragma once
// The thin layer between the device protocol and the USB-serial backend: one handle, one
// receive and one transmit buffer, and operations that each forward to one backend call with
// fixed arguments. No protocol knowledge, no messages, no retries: every failure is a
// returned status or byte count, and the caller decides.
//
// A deadline can bound all waiting: a command-line run must end on time whatever the
// instrument does, and a closing window must not wait for a slow instrument.

#include "device/Clock.h"
#include "device/SerialBackend.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

inline constexpr const char* TarvikUsbDescription = "Tarvik USB device";
inline constexpr uint32_t DeviceReadTimeoutMs = 300;
inline constexpr uint32_t DeviceWriteTimeoutMs = 300;
inline constexpr uint32_t DeviceBaudRate = 57600;
inline constexpr size_t DeviceBufferSize = 32768;
inline constexpr size_t DeviceDescriptionCapacity = 50; // 49 characters and a terminating zero

class DeviceTransport {
public:
    // The backend must outlive the transport.
    explicit DeviceTransport(SerialBackend& backend);

    // Copies at most 49 characters of text into the description buffer and opens by it.
    DeviceStatus openByDescription(std::string_view text);
    DeviceStatus setTimeouts(uint32_t readMs, uint32_t writeMs);
    DeviceStatus setBaudRate(uint32_t baud);
    DeviceStatus setDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity);
    DeviceStatus setFlowControl(uint16_t mode, uint8_t xon, uint8_t xoff);
    DeviceStatus purgeTx();
    DeviceStatus purgeRx();
    // Status 0 means a device is open; the count is kept in queuedBytes().
    DeviceStatus getQueueStatus();
    // Sends the first n bytes of the transmit buffer; returns the bytes written.
    uint32_t write(uint32_t n);
    // Reads up to n bytes (at most one buffer) into the start of the receive buffer; returns
    // the bytes read. Bytes beyond one buffer stay queued for the next call.
    uint32_t read(uint32_t n);

    // From now on no read or write waits past `deadline` on `clock` (the clock must outlive
    // the deadline): each wait is the set time-out or the time left, whichever is shorter, and
    // once the deadline has passed Read and Write return 0 at once without touching the device.
    void setDeadline(const Clock& clock, Clock::TimePoint deadline);
    void clearDeadline();
    // Safe from any thread: every later Read and Write returns 0 at once, for good. A wait
    // already running ends at its own time-out.
    void abandon() { m_abandoned = true; }

    // Opens "Tarvik USB device" and sets 300/300 ms, 57600 baud, 8N1, no flow control. True
    // when the open succeeded; the statuses of the settings are not looked at.
    bool openAndConfigure();

    DeviceHandle handle() const { return m_handle; }
    // How the open device is reached, where the system has more than one way (SerialBackend).
    std::string linkName() const { return m_backend.linkName(); }
    const char* description() const { return m_description.data(); }
    uint32_t queuedBytes() const { return m_queuedBytes; }
    std::array<uint8_t, DeviceBufferSize>& transmitBuffer() { return m_transmit; }
    const std::array<uint8_t, DeviceBufferSize>& receiveBuffer() const { return m_receive; }

private:
    // The wait the next read or write may take (0: none, the deadline has passed), and the
    // backend told so when it differs from what it was told last.
    bool applyWaitLimit();

    SerialBackend& m_backend;
    DeviceHandle m_handle = 0;
    std::array<char, DeviceDescriptionCapacity> m_description {};
    uint32_t m_queuedBytes = 0;
    std::array<uint8_t, DeviceBufferSize> m_receive {};
    std::array<uint8_t, DeviceBufferSize> m_transmit {};
    uint32_t m_readTimeoutMs = DeviceReadTimeoutMs; // as set by setTimeouts
    uint32_t m_writeTimeoutMs = DeviceWriteTimeoutMs;
    uint32_t m_appliedReadMs = DeviceReadTimeoutMs; // as the backend was last told
    uint32_t m_appliedWriteMs = DeviceWriteTimeoutMs;
    const Clock* m_deadlineClock = nullptr;
    Clock::TimePoint m_deadline {};
    std::atomic<bool> m_abandoned = false;
};

} // namespace tarvik
