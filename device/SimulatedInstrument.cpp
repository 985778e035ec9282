/*
 * Plays the instrument's side of the protocol, on time points the caller passes in; it neither
 * waits nor reads a clock. receive cuts requests out of the incoming bytes, and answer applies
 * each one to the outputs, the release distance or a measurement and builds the reply. Replies and
 * measured values are filed in m_outgoing under the time they are due, and takeDue hands them out
 * once that time has come. Planned faults change a frame just before it is filed, so the simulated
 * state advances as if the exchange had gone well.
 */
#include "device/SimulatedInstrument.h"

#include "device/DeviceFrames.h"

#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// 57600 baud, ten bits a byte.
constexpr auto FloodBytePeriod = std::chrono::microseconds(174);
// Bounds one call's output after a long pause; 65536 bytes are about 11.4 s of flood.
constexpr long long MaximumFloodChunk = 65536;

} // namespace

InstrumentSetup recentlyCalibratedInstrument(const LocalDateTime& today)
{
    InstrumentSetup setup;
    // Counting in days carries the subtraction over month and year ends: 1 March of a common year
    // gives 1 December of the year before.
    const LocalDateTime calibrated = civilFromDays(daysFromCivil(today.year, today.month, today.day) - 90);
    setup.calibrationYear = calibrated.year;
    setup.calibrationMonth = calibrated.month;
    setup.calibrationDay = calibrated.day;
    return setup;
}

// m_setup must be declared before both engines, because members are initialised in declaration
// order and the engines take their seed from it. Flood bytes have an engine of their own, so a
// flood does not shift the sequence of random counts.
SimulatedInstrument::SimulatedInstrument(InstrumentSetup setup)
    : m_setup(std::move(setup))
    , m_random(m_setup.seed)
    , m_floodRandom(m_setup.seed)
{
    loadRegisters();
}

// Rebuilds the whole register table from m_setup. A lasting change therefore has to be made in
// m_setup, since one made only in the table is lost at the next start.
void SimulatedInstrument::loadRegisters()
{
    m_registers.fill(0);
    m_registers[RegisterStandstillWindowHigh] = static_cast<uint8_t>(m_setup.standstillWindow >> 8);
    m_registers[RegisterStandstillWindowLow] = static_cast<uint8_t>(m_setup.standstillWindow);
    std::copy(m_setup.serialNumber.begin(), m_setup.serialNumber.end(), m_registers.begin() + RegisterSerialFirst);
    m_registers[RegisterFirmwareMain] = m_setup.firmwareMain;
    m_registers[RegisterFirmwareSub] = m_setup.firmwareSub;
    m_registers[RegisterCalibrationDay] = static_cast<uint8_t>(m_setup.calibrationDay);
    m_registers[RegisterCalibrationMonth] = static_cast<uint8_t>(m_setup.calibrationMonth);
    m_registers[RegisterCalibrationYearHigh] = static_cast<uint8_t>(m_setup.calibrationYear >> 8);
    m_registers[RegisterCalibrationYearLow] = static_cast<uint8_t>(m_setup.calibrationYear);
    // Spreads a 24-bit value over three registers, highest byte first: 0x012345 is stored as 01,
    // 23, 45.
    const auto put24 = [this](uint8_t first, uint32_t value) {
        m_registers[first] = static_cast<uint8_t>(value >> 16);
        m_registers[first + 1] = static_cast<uint8_t>(value >> 8);
        m_registers[first + 2] = static_cast<uint8_t>(value);
    };
    put24(RegisterStartCounterFirst, m_setup.startCounter);
    put24(RegisterMultiplierFirst, m_setup.multiplier);
    put24(RegisterDivisorFirst, m_setup.divisor);
}

void SimulatedInstrument::receive(const uint8_t* data, size_t size, Clock::TimePoint now)
{
    m_input.insert(m_input.end(), data, data + size);
    size_t position = 0;
    while (true) {
        const auto start
            = std::find(m_input.begin() + static_cast<std::ptrdiff_t>(position), m_input.end(), FrameStartByte);
        position = static_cast<size_t>(start - m_input.begin());
        // Stops on an incomplete request and also when no start byte is left, as the remainder is
        // then 0. The erase below keeps the incomplete request for the next call.
        if (m_input.size() - position < RequestFrameSize)
            break;
        std::array<uint8_t, RequestFrameSize> request {};
        std::copy_n(m_input.begin() + static_cast<std::ptrdiff_t>(position), RequestFrameSize, request.begin());
        if (frameCheck(request.data(), 4) != request[4]) {
            // Skips only the start byte, so a good request that begins inside the damaged one is
            // still found.
            ++position;
            continue;
        }
        position += RequestFrameSize;
        answer(request, now);
    }
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(position));
}

void SimulatedInstrument::answer(const std::array<uint8_t, 5>& request, Clock::TimePoint now)
{
    // Requests are numbered from 0, and only those with a fitting check byte count. A fault
    // planned for a number is used once and takes precedence over the general silence from
    // m_silentFrom on.
    const size_t number = m_requests++;
    m_log.push_back(request);
    FrameFault fault = m_silentFrom && number >= *m_silentFrom ? FrameFault::NoReply : FrameFault::None;
    if (const auto it = m_replyFaults.find(number); it != m_replyFaults.end()) {
        fault = it->second;
        m_replyFaults.erase(it);
    }
    const uint8_t command = request[1];
    const uint8_t byte1 = request[2];
    const uint8_t byte2 = request[3];
    switch (command) {
    case CommandSetOutput:
        // byte1 selects the outputs and byte2 says on or off. With outputs 0x05, a request with
        // byte1 0x04 and byte2 0 leaves 0x01.
        m_outputs = static_cast<uint8_t>(byte2 != 0 ? (m_outputs | byte1) : (m_outputs & ~byte1));
        break;
    case CommandReadRegister:
        scheduleFrame(now, replyFrame(command, byte1, m_registers[byte1], 0), fault);
        return;
    case CommandStartMeasurement:
        startMeasurement(byte1, now, fault);
        return;
    case CommandSetReleaseDistance:
        m_releaseDistance = static_cast<uint16_t>(byte1 << 8 | byte2);
        break;
    default:
        break;
    }
    scheduleFrame(now, replyFrame(command, byte1, byte2, 0), fault);
}

void SimulatedInstrument::startMeasurement(uint8_t flags, Clock::TimePoint now, FrameFault replyFault)
{
    m_lastFlags = flags;
    // The counter wraps from 0xFFFFFF to 0, and reloading the registers lets the next register
    // read see the new value.
    m_setup.startCounter = (m_setup.startCounter + 1) & 0xFFFFFF;
    loadRegisters();
    const uint32_t count = nextCount();
    // In this mode the value takes the place of the reply and leaves at once; no second frame
    // follows, and the faults planned for the next value stay pending.
    if (m_setup.valueInStartReply) {
        scheduleFrame(now, measuredValueFrame(count), replyFault);
        return;
    }
    scheduleFrame(now, replyFrame(CommandStartMeasurement, flags, 0, 0), replyFault);

    // The actuator releases, the machine stops; then the value leaves the instrument.
    const auto stopping = std::chrono::microseconds(uint64_t { count } * 8 / 10);
    const Clock::TimePoint due
        = now + m_setup.releaseDelay + std::chrono::duration_cast<Clock::TimePoint::duration>(stopping);
    auto frame = measuredValueFrame(count);
    if (m_corruptNextValue) {
        // Only the check byte is changed, so the frame keeps its length and start byte but is
        // refused by the receiver.
        frame[5] ^= 0x5A;
        m_corruptNextValue = false;
    }
    // Junk and frame share one due time, so m_outgoing must keep entries of equal time in the
    // order they were added for the junk to come first.
    if (!m_nextValueJunk.empty())
        schedule(due, std::exchange(m_nextValueJunk, {}));
    // The split is used up here even if the vanishing branch below takes precedence. 0 means
    // unsplit, and a position past the end is cut to the frame's length.
    const size_t split = std::min(std::exchange(m_nextValueSplit, 0), frame.size());
    if (m_vanishAfter) {
        schedule(due, std::vector<uint8_t>(frame.begin(), frame.begin() + 3));
        // The device disappears in mid-frame: three bytes are sent, and the time of its loss is
        // noted relative to them.
        m_vanishesAt = due + *std::exchange(m_vanishAfter, std::nullopt);
    } else if (split > 0) {
        schedule(due, std::vector<uint8_t>(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(split)));
        schedule(due + m_nextValueSplitDelay,
            std::vector<uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(split), frame.end()));
    } else {
        schedule(due, std::vector<uint8_t>(frame.begin(), frame.end()));
    }
}

// Hands out the prepared counts in order, cut to the 24 bits a frame can carry, and draws random
// ones once they are used up.
uint32_t SimulatedInstrument::nextCount()
{
    if (!m_setup.counts.empty()) {
        const uint32_t count = m_setup.counts.front() & 0xFFFFFF;
        m_setup.counts.pop_front();
        return count;
    }
    // 40 to 400 ms in ticks of 0.8 us.
    return std::uniform_int_distribution<uint32_t>(50'000, 500'000)(m_random);
}

void SimulatedInstrument::setNextValueJunk(std::vector<uint8_t> junk)
{
    // A start byte within the junk could make the receiver take the following bytes, the real
    // frame included, for a frame.
    std::replace(junk.begin(), junk.end(), FrameStartByte, uint8_t { 0x55 });
    m_nextValueJunk = std::move(junk);
}

void SimulatedInstrument::setNextValueSplit(size_t splitAt, std::chrono::milliseconds splitDelay)
{
    m_nextValueSplit = splitAt;
    m_nextValueSplitDelay = splitDelay;
}

void SimulatedInstrument::scheduleFrame(Clock::TimePoint when, std::array<uint8_t, 6> frame, FrameFault fault)
{
    switch (fault) {
    case FrameFault::NoReply:
        return;
    case FrameFault::BadCheckByte:
        frame[5] ^= 0x01;
        break;
    case FrameFault::ForeignStartByte:
        frame[0] = 0x55;
        // The check byte is computed anew, so the start byte is the only thing wrong with the
        // frame.
        frame[5] = frameCheck(frame.data(), 5);
        break;
    case FrameFault::Short:
        schedule(when, std::vector<uint8_t>(frame.begin(), frame.begin() + 3));
        return;
    case FrameFault::None:
        break;
    }
    schedule(when, std::vector<uint8_t>(frame.begin(), frame.end()));
}

// Without a byte interval the bytes stay together as one entry. With 2 ms, six bytes due at 0
// leave at 0 to 10 ms and the next free slot is 12 ms, so a frame due at 5 ms starts at 12.
void SimulatedInstrument::schedule(Clock::TimePoint when, std::vector<uint8_t> bytes)
{
    if (m_byteInterval.count() == 0) {
        m_outgoing.emplace(when, std::move(bytes));
        return;
    }
    // One byte after the other, never overtaking the bytes of an earlier frame.
    Clock::TimePoint slot = std::max(when, m_nextByteSlot);
    for (const uint8_t byte : bytes) {
        m_outgoing.emplace(slot, std::vector<uint8_t> { byte });
        slot += m_byteInterval;
    }
    m_nextByteSlot = slot;
}

std::vector<uint8_t> SimulatedInstrument::takeDue(Clock::TimePoint now)
{
    std::vector<uint8_t> bytes;
    if (m_floodMark && now > *m_floodMark) {
        // Only whole byte periods are paid out and the rest is carried over: after 1000 us, 5
        // bytes are due and the mark moves on by 870 us. Above the limit the mark jumps to now,
        // which drops the backlog.
        const auto due = (now - *m_floodMark) / FloodBytePeriod;
        const auto count = std::min<decltype(due)>(due, MaximumFloodChunk);
        switch (m_floodJunk) {
        case FloodJunk::Repeated55:
            bytes.assign(static_cast<size_t>(count), uint8_t { 0x55 });
            break;
        case FloodJunk::RepeatedAA:
            bytes.assign(static_cast<size_t>(count), FrameStartByte);
            break;
        case FloodJunk::Random:
            bytes.resize(static_cast<size_t>(count));
            for (uint8_t& byte : bytes)
                byte = static_cast<uint8_t>(m_floodRandom());
            break;
        }
        *m_floodMark = count < due ? now : *m_floodMark + count * FloodBytePeriod;
    }
    auto it = m_outgoing.begin();
    // Entries are sorted by time, so the first one still in the future ends the search.
    while (it != m_outgoing.end() && it->first <= now) {
        bytes.insert(bytes.end(), it->second.begin(), it->second.end());
        it = m_outgoing.erase(it);
    }
    return bytes;
}

// The earlier of the first filed entry and the next flood byte, or nothing when neither is
// pending.
std::optional<Clock::TimePoint> SimulatedInstrument::nextDue() const
{
    std::optional<Clock::TimePoint> next;
    if (!m_outgoing.empty())
        next = m_outgoing.begin()->first;
    if (m_floodMark && (!next || *m_floodMark + FloodBytePeriod < *next))
        next = *m_floodMark + FloodBytePeriod;
    return next;
}

// Drops the bytes under way in both directions and switches the outputs off. The setup, the start
// counter in it and the request numbering survive, so faults planned by number still apply after
// power returns.
void SimulatedInstrument::powerOff()
{
    m_outgoing.clear();
    m_input.clear();
    m_outputs = 0;
    m_nextByteSlot = {};
    m_vanishesAt.reset();
}

} // namespace tarvik
