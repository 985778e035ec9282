/*
 * Holds the handle and buffers of one serial connection and passes each operation on to the
 * backend with that handle. Opening comes first, since the settings, purges and transfers all use
 * the handle it stores. Callers fill the transmit buffer before write and find the data in the
 * receive buffer after read. Both transfers first go through applyWaitLimit, which shortens the
 * backend's time-outs to fit a deadline or refuses the transfer.
 */
#include "device/DeviceTransport.h"

#include <algorithm>

namespace tarvik {

DeviceTransport::DeviceTransport(SerialBackend& backend)
    : m_backend(backend)
{
}

DeviceStatus DeviceTransport::openByDescription(std::string_view text)
{
    const size_t length = std::min(text.size(), m_description.size() - 1);
    // Clearing the whole buffer ends the text with a zero and removes the tail of a longer earlier
    // description.
    std::fill(m_description.begin(), m_description.end(), '\0');
    std::copy_n(text.begin(), length, m_description.begin());
    DeviceHandle opened = 0;
    const DeviceStatus status = m_backend.openByDescription(m_description.data(), opened);
    if (status == DeviceOk)
        m_handle = opened;
    return status;
}

DeviceStatus DeviceTransport::setTimeouts(uint32_t readMs, uint32_t writeMs)
{
    // The applied values are recorded too, so that applyWaitLimit does not repeat the same setting
    // before the next transfer.
    m_readTimeoutMs = m_appliedReadMs = readMs;
    m_writeTimeoutMs = m_appliedWriteMs = writeMs;
    return m_backend.setTimeouts(m_handle, readMs, writeMs);
}

void DeviceTransport::setDeadline(const Clock& clock, Clock::TimePoint deadline)
{
    m_deadlineClock = &clock;
    m_deadline = deadline;
}

void DeviceTransport::clearDeadline()
{
    m_deadlineClock = nullptr;
}

bool DeviceTransport::applyWaitLimit()
{
    if (m_abandoned)
        return false;
    uint32_t readMs = m_readTimeoutMs;
    uint32_t writeMs = m_writeTimeoutMs;
    if (m_deadlineClock) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - m_deadlineClock->now()).count();
        // The cast drops fractions, so less than 1 ms left already counts as passed. Stopping here
        // also keeps a negative value out of the unsigned conversion below.
        if (left <= 0)
            return false;
        // With 300 ms set and 120 ms left the wait becomes 120 ms; with 500 ms left it stays 300
        // ms.
        readMs = static_cast<uint32_t>(std::min<long long>(readMs, left));
        writeMs = static_cast<uint32_t>(std::min<long long>(writeMs, left));
    }
    // Spares a backend call while the limits stay the same. After clearDeadline the shortened
    // values differ from the set ones, so the next transfer restores them.
    if (readMs != m_appliedReadMs || writeMs != m_appliedWriteMs) {
        m_backend.setTimeouts(m_handle, readMs, writeMs);
        m_appliedReadMs = readMs;
        m_appliedWriteMs = writeMs;
    }
    return true;
}

DeviceStatus DeviceTransport::setBaudRate(uint32_t baud)
{
    return m_backend.setBaudRate(m_handle, baud);
}

DeviceStatus DeviceTransport::setDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    return m_backend.setDataCharacteristics(m_handle, wordLength, stopBits, parity);
}

DeviceStatus DeviceTransport::setFlowControl(uint16_t mode, uint8_t xon, uint8_t xoff)
{
    return m_backend.setFlowControl(m_handle, mode, xon, xoff);
}

DeviceStatus DeviceTransport::purgeTx()
{
    return m_backend.purge(m_handle, PurgeTxBuffer);
}

DeviceStatus DeviceTransport::purgeRx()
{
    return m_backend.purge(m_handle, PurgeRxBuffer);
}

DeviceStatus DeviceTransport::getQueueStatus()
{
    uint32_t queued = 0;
    const DeviceStatus status = m_backend.getQueueStatus(m_handle, queued);
    if (status == DeviceOk)
        m_queuedBytes = queued;
    return status;
}

uint32_t DeviceTransport::write(uint32_t n)
{
    if (!applyWaitLimit())
        return 0;
    const uint32_t count = std::min<uint32_t>(n, DeviceBufferSize);
    uint32_t written = 0;
    m_backend.write(m_handle, m_transmit.data(), count, written);
    // The result never exceeds the count asked for, whatever the backend reports.
    return std::min(written, count);
}

uint32_t DeviceTransport::read(uint32_t n)
{
    if (!applyWaitLimit())
        return 0;
    const uint32_t count = std::min<uint32_t>(n, DeviceBufferSize);
    uint32_t bytesRead = 0;
    m_backend.read(m_handle, m_receive.data(), count, bytesRead);
    return std::min(bytesRead, count);
}

bool DeviceTransport::openAndConfigure()
{
    if (openByDescription(TarvikUsbDescription) != DeviceOk)
        return false;
    setTimeouts(DeviceReadTimeoutMs, DeviceWriteTimeoutMs);
    setBaudRate(DeviceBaudRate);
    setDataCharacteristics(8, StopBits1, ParityNone);
    setFlowControl(FlowNone, 0x11, 0x13);
    return true;
}

} // namespace tarvik
