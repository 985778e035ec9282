#include "device/DeviceTransport.h"

#include <algorithm>

namespace tarvik {

DeviceTransport::DeviceTransport(SerialBackend& backend)
    : m_backend(backend)
{
}

DeviceStatus DeviceTransport::OpenByDescription(std::string_view text)
{
    const size_t length = std::min(text.size(), m_description.size() - 1);
    std::fill(m_description.begin(), m_description.end(), '\0');
    std::copy_n(text.begin(), length, m_description.begin());
    DeviceHandle opened = 0;
    const DeviceStatus status = m_backend.openByDescription(m_description.data(), opened);
    if (status == DeviceOk)
        m_handle = opened;
    return status;
}

DeviceStatus DeviceTransport::SetTimeouts(uint32_t readMs, uint32_t writeMs)
{
    return m_backend.setTimeouts(m_handle, readMs, writeMs);
}

DeviceStatus DeviceTransport::SetBaudRate(uint32_t baud)
{
    return m_backend.setBaudRate(m_handle, baud);
}

DeviceStatus DeviceTransport::SetDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    return m_backend.setDataCharacteristics(m_handle, wordLength, stopBits, parity);
}

DeviceStatus DeviceTransport::SetFlowControl(uint16_t mode, uint8_t xon, uint8_t xoff)
{
    return m_backend.setFlowControl(m_handle, mode, xon, xoff);
}

DeviceStatus DeviceTransport::PurgeTx()
{
    return m_backend.purge(m_handle, PurgeTxBuffer);
}

DeviceStatus DeviceTransport::PurgeRx()
{
    return m_backend.purge(m_handle, PurgeRxBuffer);
}

DeviceStatus DeviceTransport::GetQueueStatus()
{
    uint32_t queued = 0;
    const DeviceStatus status = m_backend.getQueueStatus(m_handle, queued);
    if (status == DeviceOk)
        m_queuedBytes = queued;
    return status;
}

uint32_t DeviceTransport::Write(uint32_t n)
{
    const uint32_t count = std::min<uint32_t>(n, DeviceBufferSize);
    uint32_t written = 0;
    m_lastStatus = m_backend.write(m_handle, m_transmit.data(), count, written);
    return std::min(written, count);
}

uint32_t DeviceTransport::Read(uint32_t n)
{
    const uint32_t count = std::min<uint32_t>(n, DeviceBufferSize);
    uint32_t bytesRead = 0;
    m_lastStatus = m_backend.read(m_handle, m_receive.data(), count, bytesRead);
    return std::min(bytesRead, count);
}

bool DeviceTransport::OpenAndConfigure()
{
    if (OpenByDescription(TarvikUsbDescription) != DeviceOk)
        return false;
    SetTimeouts(DeviceReadTimeoutMs, DeviceWriteTimeoutMs);
    SetBaudRate(DeviceBaudRate);
    SetDataCharacteristics(8, StopBits1, ParityNone);
    SetFlowControl(FlowNone, 0x11, 0x13);
    return true;
}

} // namespace tarvik
