#pragma once
// A model of the Tarvik instrument, byte for byte: it takes request frames and schedules
// reply and measured-value frames at the times they leave the instrument. Used by the
// in-process simulator backend, by tarvik-devsim on a pseudo-terminal, and by the tests,
// which also use it to inject faults.

#include "device/Clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tarvik {

struct InstrumentSetup {
    std::array<uint8_t, 7> serialNumber = { 0x01, 0xA2, 0x00, 0x3F, 0x10, 0x0B, 0xFF };
    uint8_t firmwareMain = 5;
    uint8_t firmwareSub = 1;
    int calibrationYear = 2026;
    int calibrationMonth = 9;
    int calibrationDay = 1;
    uint32_t multiplier = 100021;    // 24 bits
    uint32_t divisor = 100000;       // 24 bits
    uint32_t startCounter = 1234;    // 24 bits
    uint16_t standstillWindow = 200; // units of 800 ns: 781 mm/s
    // true: the reply to the start command carries the value; false: the start is
    // acknowledged and the value follows as a frame of its own after releaseDelay plus the
    // stopping time.
    bool valueInStartReply = false;
    std::chrono::milliseconds releaseDelay { 300 };
    // Counts of the next measurements, used first; after them counts are drawn at random
    // (stopping times from 40 to 400 ms).
    std::deque<uint32_t> counts;
    uint32_t seed = 1;
};

// What can go wrong with one frame the instrument sends.
enum class FrameFault {
    None,
    NoReply,          // the reply is never sent
    BadCheckByte,     // the check byte is wrong
    ForeignStartByte, // start byte 0x55 instead of 0xAA, check byte fitting
    Short,            // only the first 3 bytes are sent
};

// What a flooding line sends: one byte over and over (0x55: six of them fit the check byte;
// 0xAA: six of them are a frame with the start byte and a fitting check byte), or random bytes.
enum class FloodJunk { Repeated55, RepeatedAA, Random };

// The instrument as shipped to a user: calibrated 90 days before today.
InstrumentSetup recentlyCalibratedInstrument(const LocalDateTime& today);

class SimulatedInstrument {
public:
    explicit SimulatedInstrument(InstrumentSetup setup = {});

    // Bytes from the program, received at time now. Requests with a wrong check byte are
    // ignored, like the instrument does.
    void receive(const uint8_t* data, size_t size, Clock::TimePoint now);

    // Bytes that have left the instrument by time now, in order.
    std::vector<uint8_t> takeDue(Clock::TimePoint now);
    // When the next scheduled bytes leave, if any are scheduled.
    std::optional<Clock::TimePoint> nextDue() const;
    // Forget everything scheduled (the instrument was switched off).
    void powerOff();

    // --- Faults for tests --------------------------------------------------------------
    // The reply to the request with this number (0 = the first request received) gets the fault.
    void setReplyFault(size_t requestNumber, FrameFault fault) { m_replyFaults[requestNumber] = fault; }
    // Junk bytes before the next measured-value frame (a 0xAA among them is sent as 0x55).
    void setNextValueJunk(std::vector<uint8_t> junk);
    // The next measured-value frame split after splitAt bytes (1 to 5), its rest sent
    // splitDelay later.
    void setNextValueSplit(size_t splitAt, std::chrono::milliseconds splitDelay);
    // The next measured-value frame gets a wrong check byte.
    void corruptNextValueFrame() { m_corruptNextValue = true; }
    void queueCount(uint32_t count) { m_setup.counts.push_back(count); }
    // No reply to the request with this number or to any later one (the instrument hung).
    void setSilentFrom(size_t requestNumber) { m_silentFrom = requestNumber; }
    // Every byte sent leaves `interval` after the one before it (a stalling bridge).
    void setByteInterval(std::chrono::milliseconds interval) { m_byteInterval = interval; }
    // From `since` on, junk bytes at the full line rate, besides the replies.
    void startFlood(Clock::TimePoint since, FloodJunk junk = FloodJunk::Repeated55)
    {
        m_floodMark = since;
        m_floodJunk = junk;
    }
    // The next measured-value frame is cut after 3 bytes, and the instrument vanishes
    // `after` later (the cable is pulled in the middle of a frame).
    void vanishMidNextValue(std::chrono::milliseconds after) { m_vanishAfter = after; }
    // When the instrument vanishes, once a cut frame has been scheduled.
    std::optional<Clock::TimePoint> vanishesAt() const { return m_vanishesAt; }

    // --- What the instrument saw ----------------------------------------------------------
    size_t requestsReceived() const { return m_requests; }
    const std::vector<std::array<uint8_t, 5>>& requestLog() const { return m_log; }
    uint8_t outputs() const { return m_outputs; }
    uint16_t releaseDistanceEighths() const { return m_releaseDistance; }
    uint8_t lastStartFlags() const { return m_lastFlags; }
    uint8_t registerValue(uint8_t number) const { return m_registers[number]; }
    InstrumentSetup& setup() { return m_setup; }

private:
    void answer(const std::array<uint8_t, 5>& request, Clock::TimePoint now);
    void schedule(Clock::TimePoint when, std::vector<uint8_t> bytes);
    void scheduleFrame(Clock::TimePoint when, std::array<uint8_t, 6> frame, FrameFault fault);
    void startMeasurement(uint8_t flags, Clock::TimePoint now, FrameFault replyFault);
    uint32_t nextCount();
    void loadRegisters();

    InstrumentSetup m_setup;
    std::array<uint8_t, 256> m_registers {};
    std::vector<uint8_t> m_input;
    std::multimap<Clock::TimePoint, std::vector<uint8_t>> m_outgoing;
    std::map<size_t, FrameFault> m_replyFaults;
    std::vector<uint8_t> m_nextValueJunk;
    size_t m_nextValueSplit = 0;
    std::chrono::milliseconds m_nextValueSplitDelay { 0 };
    bool m_corruptNextValue = false;
    size_t m_requests = 0;
    std::vector<std::array<uint8_t, 5>> m_log;
    uint8_t m_outputs = 0;
    uint16_t m_releaseDistance = 0;
    uint8_t m_lastFlags = 0;
    std::mt19937 m_random;
    std::optional<size_t> m_silentFrom;
    std::chrono::milliseconds m_byteInterval { 0 };
    Clock::TimePoint m_nextByteSlot {};
    std::optional<Clock::TimePoint> m_floodMark; // flood bytes are sent up to here
    FloodJunk m_floodJunk = FloodJunk::Repeated55;
    std::mt19937 m_floodRandom;
    std::optional<std::chrono::milliseconds> m_vanishAfter;
    std::optional<Clock::TimePoint> m_vanishesAt;
};

} // namespace tarvik
