/*
 * Presents several serial backends as one. An open tries them in order and remembers the first
 * that succeeds, together with the handle that backend gave. Callers receive a different handle,
 * numbered here, and each later call passes through current(), which turns it back into the
 * backend in use or refuses it with DeviceInvalidHandle.
 */
#include "device/FallbackBackend.h"

namespace tarvik {

FallbackBackend::FallbackBackend(std::vector<std::unique_ptr<SerialBackend>> ways)
    : m_ways(std::move(ways))
{
}

SerialBackend* FallbackBackend::current(DeviceHandle handle) const
{
    // Handle 0 stands for no connection and is refused even before the first open, when m_handle
    // is 0 as well.
    return handle != 0 && handle == m_handle ? m_current : nullptr;
}

DeviceStatus FallbackBackend::openByDescription(const char* description, DeviceHandle& handle)
{
    // This is the answer when the list is empty; otherwise the caller gets the status of the last
    // way tried, and its handle is not written.
    DeviceStatus status = DeviceNotFound;
    for (const auto& way : m_ways) {
        DeviceHandle inner = 0;
        status = way->openByDescription(description, inner);
        if (status == DeviceOk) {
            m_current = way.get();
            m_innerHandle = inner;
            // A new number for each successful open makes a handle from an earlier connection stop
            // matching, even if the inner backend hands out the same value again.
            m_handle = m_nextHandle++;
            handle = m_handle;
            return DeviceOk;
        }
    }
    return status;
}

DeviceStatus FallbackBackend::setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    SerialBackend* way = current(handle);
    return way ? way->setTimeouts(m_innerHandle, readMs, writeMs) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::setBaudRate(DeviceHandle handle, uint32_t baud)
{
    SerialBackend* way = current(handle);
    return way ? way->setBaudRate(m_innerHandle, baud) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::setDataCharacteristics(
    DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    SerialBackend* way = current(handle);
    return way ? way->setDataCharacteristics(m_innerHandle, wordLength, stopBits, parity) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff)
{
    SerialBackend* way = current(handle);
    return way ? way->setFlowControl(m_innerHandle, mode, xon, xoff) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::purge(DeviceHandle handle, uint32_t mask)
{
    SerialBackend* way = current(handle);
    return way ? way->purge(m_innerHandle, mask) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes)
{
    SerialBackend* way = current(handle);
    return way ? way->getQueueStatus(m_innerHandle, queuedBytes) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written)
{
    // Set first so that a refused handle reports 0 bytes and not whatever the caller's variable
    // held.
    written = 0;
    SerialBackend* way = current(handle);
    return way ? way->write(m_innerHandle, data, n, written) : DeviceInvalidHandle;
}

DeviceStatus FallbackBackend::read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead)
{
    bytesRead = 0;
    SerialBackend* way = current(handle);
    return way ? way->read(m_innerHandle, data, n, bytesRead) : DeviceInvalidHandle;
}

std::string FallbackBackend::linkName() const
{
    // The name is empty until an open has succeeded.
    return m_current ? m_current->linkName() : std::string();
}

} // namespace tarvik
