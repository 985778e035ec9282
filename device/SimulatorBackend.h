#pragma once
// A serial backend that talks to a SimulatedInstrument in the same process, so the whole
// measurement cycle runs without hardware ("simulated device": setting Device/Backend =
// simulator, or TARVIK_PORT=sim). Time comes from the clock given, so tests move it by hand
// and nothing sleeps.

#include "device/Clock.h"
#include "device/SerialBackend.h"
#include "device/SimulatedInstrument.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace tarvik {

class SimulatorBackend final : public SerialBackend {
public:
    // The instrument and the clock must outlive the backend.
    SimulatorBackend(SimulatedInstrument& instrument, Clock& clock);
    // With an instrument of its own, built from setup.
    SimulatorBackend(InstrumentSetup setup, Clock& clock);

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

    // Pull the cable: the open device is gone and no open succeeds until plugIn(). Bytes not
    // yet read are lost.
    void unplug();
    void plugIn();
    bool pluggedIn() const { return m_plugged; }
    SimulatedInstrument& instrument() { return m_instrument; }
    uint32_t opens() const { return m_opens; }
    // Bytes the bridge holds, not yet read (for tests).
    size_t bufferedBytes() const { return m_buffer.size(); }

private:
    bool isOpen(DeviceHandle handle) const { return m_plugged && handle != 0 && handle == m_current; }
    void collect();
    // An instrument that vanishes mid-frame pulls its own cable when its time has come.
    void followVanishing();

    std::unique_ptr<SimulatedInstrument> m_ownedInstrument;
    SimulatedInstrument& m_instrument;
    Clock& m_clock;
    bool m_plugged = true;
    DeviceHandle m_current = 0;
    DeviceHandle m_nextHandle = 1;
    uint32_t m_opens = 0;
    uint32_t m_readTimeoutMs = 0;
    std::deque<uint8_t> m_buffer;
};

} // namespace tarvik
