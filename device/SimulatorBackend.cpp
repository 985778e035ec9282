/*
 * Plays the part of a USB-serial bridge in front of a SimulatedInstrument, with all timing taken
 * from the given clock. Writes go straight to the instrument, while bytes it has due are moved
 * into m_buffer by collect(), from which read() serves them. Calls that move or count bytes first
 * let followVanishing() pull the cable if its time has come, then check the handle. The line
 * settings are only compared with what the instrument accepts and are not stored.
 */
#include "device/SimulatorBackend.h"

#include "device/DeviceTransport.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

SimulatorBackend::SimulatorBackend(SimulatedInstrument& instrument, Clock& clock)
    : m_instrument(instrument)
    , m_clock(clock)
{
}

// m_instrument can refer to the owned object because the header declares m_ownedInstrument first,
// and members are initialised in declaration order.
SimulatorBackend::SimulatorBackend(InstrumentSetup setup, Clock& clock)
    : m_ownedInstrument(std::make_unique<SimulatedInstrument>(std::move(setup)))
    , m_instrument(*m_ownedInstrument)
    , m_clock(clock)
{
}

DeviceStatus SimulatorBackend::openByDescription(const char* description, DeviceHandle& handle)
{
    if (!m_plugged || std::strcmp(description, TarvikUsbDescription) != 0)
        return DeviceNotFound;
    // Handle numbers go up with each open, so a handle from before a reopen or an unplug no longer
    // matches m_current.
    m_current = m_nextHandle++;
    handle = m_current;
    ++m_opens;
    m_buffer.clear();
    m_readTimeoutMs = 0;
    return DeviceOk;
}

DeviceStatus SimulatorBackend::setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    m_readTimeoutMs = readMs;
    return DeviceOk;
}

DeviceStatus SimulatorBackend::setBaudRate(DeviceHandle handle, uint32_t baud)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return baud == DeviceBaudRate ? DeviceOk : DeviceInvalidBaudRate;
}

DeviceStatus SimulatorBackend::setDataCharacteristics(
    DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return wordLength == 8 && stopBits == StopBits1 && parity == ParityNone ? DeviceOk : DeviceInvalidParameter;
}

DeviceStatus SimulatorBackend::setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t, uint8_t)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return mode == FlowNone ? DeviceOk : DeviceInvalidParameter;
}

void SimulatorBackend::followVanishing()
{
    if (const auto at = m_instrument.vanishesAt(); m_plugged && at && m_clock.now() >= *at)
        unplug();
}

void SimulatorBackend::collect()
{
    const auto bytes = m_instrument.takeDue(m_clock.now());
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

DeviceStatus SimulatorBackend::purge(DeviceHandle handle, uint32_t mask)
{
    // This comes before the handle check because unplug() zeroes m_current, and the handle must
    // then be refused in this same call.
    followVanishing();
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    if (mask & PurgeRxBuffer) {
        // Bytes already due are fetched first so that they are dropped too; otherwise they would
        // turn up in the next read. Bytes scheduled for later still arrive.
        collect();
        m_buffer.clear();
    }
    return DeviceOk;
}

DeviceStatus SimulatorBackend::getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes)
{
    followVanishing();
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    collect();
    queuedBytes = static_cast<uint32_t>(m_buffer.size());
    return DeviceOk;
}

DeviceStatus SimulatorBackend::write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written)
{
    written = 0;
    followVanishing();
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    m_instrument.receive(data, n, m_clock.now());
    written = n;
    return DeviceOk;
}

DeviceStatus SimulatorBackend::read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead)
{
    bytesRead = 0;
    followVanishing();
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    collect();
    if (m_buffer.size() < n) {
        // Wait for what the instrument sends within the read time-out, as the bridge does.
        const Clock::TimePoint deadline = m_clock.now() + std::chrono::milliseconds(m_readTimeoutMs);
        while (m_buffer.size() < n) {
            const auto next = m_instrument.nextDue();
            // With 6 bytes wanted, a 300 ms time-out and 2 bytes due at 10 ms, a rest due at 50 ms
            // completes the read then. If the rest is due at 400 ms, the read ends at 300 ms with
            // 2 bytes and DeviceOk.
            if (!next || *next > deadline) {
                m_clock.sleepUntil(deadline);
                break;
            }
            m_clock.sleepUntil(*next);
            collect();
        }
    }
    bytesRead = static_cast<uint32_t>(std::min<size_t>(n, m_buffer.size()));
    std::copy_n(m_buffer.begin(), bytesRead, data);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + bytesRead);
    return DeviceOk;
}

void SimulatorBackend::unplug()
{
    m_plugged = false;
    // No handle is valid from here on, and plugIn() alone does not change that: the device has to
    // be opened again.
    m_current = 0;
    m_buffer.clear();
    m_instrument.powerOff();
}

void SimulatorBackend::plugIn()
{
    m_plugged = true;
}

} // namespace tarvik
