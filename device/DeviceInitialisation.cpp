/*
 * Brings a newly opened instrument to the ready state through a run of exchanges on
 * DeviceProtocol. initialiseDevice hands a working copy of the device record to readInstrument,
 * which greets the instrument, exercises its outputs and then fills the copy from registers. The
 * filled copy is judged by implausibleIdentity, a last command switches an output on, and only
 * then are the caller's record and the view touched. The two public conversions, for speed and for
 * serial number text, keep no state.
 */
#include "device/DeviceInitialisation.h"

#include "core/Rounding.h"
#include "device/Beacon.h"
#include "device/DeviceFrames.h"
#include "device/InstrumentIdentity.h"

#include <optional>
#include <utility>

namespace tarvik {

namespace {

// Asks for one register and takes its value from the protocol's reply register. The next good
// exchange overwrites that, so the byte is copied out at once. Empty means the exchange failed; a
// register holding 0 is still a value.
std::optional<uint8_t> readRegister(DeviceProtocol& protocol, uint8_t number)
{
    if (!protocol.sendCommand(CommandReadRegister, number, 0))
        return std::nullopt;
    return protocol.reply()[2]; // reply byte 3
}

// Three registers, most significant first.
std::optional<uint32_t> readRegister24(DeviceProtocol& protocol, uint8_t first)
{
    uint32_t value = 0;
    for (uint8_t i = 0; i < 3; ++i) {
        const auto byte = readRegister(protocol, static_cast<uint8_t>(first + i));
        if (!byte)
            return std::nullopt;
        // Bytes 0x01, 0x02 and 0x03 give 0x010203, which is 66051.
        value = value << 8 | *byte;
    }
    return value;
}

} // namespace

uint16_t standstillSpeed(uint8_t windowHigh, uint8_t windowLow)
{
    const uint64_t windowNs = (uint64_t { windowHigh } * 256 + windowLow) * 800;
    // Keeps the division below from getting a divisor of 0.
    if (windowNs == 0)
        return 0;
    // Window bytes 1 and 0 make 256 units or 204800 ns, so 10^9 / 1638400 = 610.35 gives 610 mm/s.
    const uint64_t speed = divideRoundHalfEven(1'000'000'000ULL, 8 * windowNs);
    // Windows of 1 and 2 units give 156250 and 78125, which would wrap in 16 bits without this
    // limit.
    return speed > 65535 ? 65535 : static_cast<uint16_t>(speed);
}

std::string serialNumberText(const uint8_t* bytes, size_t count)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

namespace {

// The exchanges and register reads; false at the first failed exchange.
bool readInstrument(DeviceProtocol& protocol, DeviceInfo& info, RandomSource& random)
{
    const auto a = static_cast<uint8_t>(random.below(255));
    const auto b = static_cast<uint8_t>(random.below(255));
    if (!protocol.sendCommand(CommandHello, a, b))
        return false;

    int sent = 0;
    int succeeded = 0;
    int failedInARow = 0;
    for (int pass = 0; pass < 3; ++pass) {
        for (const uint8_t bit : DeviceOutputBits) {
            for (int repeat = 0; repeat < 2; ++repeat) {
                for (const uint8_t state : { uint8_t { 1 }, uint8_t { 0 } }) {
                    ++sent;
                    if (protocol.sendCommand(CommandSetOutput, bit, state)) {
                        ++succeeded;
                        // Only an unbroken run of failures reaches the limit. Two misses and then
                        // a success start the count again, though the test still fails once all
                        // switches are sent.
                        failedInARow = 0;
                    } else if (++failedInARow == OutputTestGiveUpAfter) {
                        // The instrument has stopped answering: the rest would only wait out
                        // their time-outs, and the test has failed already.
                        return false;
                    }
                }
            }
        }
    }
    if (sent != succeeded)
        return false;

    const auto windowHigh = readRegister(protocol, RegisterStandstillWindowHigh);
    if (!windowHigh)
        return false;
    const auto windowLow = readRegister(protocol, RegisterStandstillWindowLow);
    if (!windowLow)
        return false;
    info.standstillSpeed = standstillSpeed(*windowHigh, *windowLow);

    // The record came in as a copy of the caller's, which may hold digits from an earlier
    // connection; appending to those would make the number too long.
    info.serialNumber.clear();
    for (size_t i = 0; i < SerialNumberBytes; ++i) {
        const auto byte = readRegister(protocol, static_cast<uint8_t>(RegisterSerialFirst + i));
        if (!byte)
            return false;
        info.serialNumber += serialNumberText(&*byte, 1);
    }

    const auto firmwareMain = readRegister(protocol, RegisterFirmwareMain);
    if (!firmwareMain)
        return false;
    info.firmwareMainVersion = *firmwareMain;
    const auto firmwareSub = readRegister(protocol, RegisterFirmwareSub);
    if (!firmwareSub)
        return false;
    info.firmwareSubVersion = *firmwareSub;

    const auto day = readRegister(protocol, RegisterCalibrationDay);
    if (!day)
        return false;
    info.lastCalibrationDay = *day;
    const auto month = readRegister(protocol, RegisterCalibrationMonth);
    if (!month)
        return false;
    info.lastCalibrationMonth = *month;
    const auto yearHigh = readRegister(protocol, RegisterCalibrationYearHigh);
    if (!yearHigh)
        return false;
    const auto yearLow = readRegister(protocol, RegisterCalibrationYearLow);
    if (!yearLow)
        return false;
    // Bytes 7 and 232 give 7 * 256 + 232 = 2024.
    info.lastCalibrationYear = static_cast<uint16_t>(*yearHigh * 256 + *yearLow);

    const auto startCounter = readRegister24(protocol, RegisterStartCounterFirst);
    if (!startCounter)
        return false;
    info.startCount = *startCounter;
    const auto multiplier = readRegister24(protocol, RegisterMultiplierFirst);
    if (!multiplier)
        return false;
    info.calibrationMultiplier = *multiplier;
    const auto divisor = readRegister24(protocol, RegisterDivisorFirst);
    if (!divisor)
        return false;
    info.calibrationDivisor = *divisor;
    return true;
}

} // namespace

InitialisationOutcome initialiseDevice(
    DeviceProtocol& protocol, DeviceInfo& info, RandomSource& random, DeviceLinkView& view, const LocalDateTime& now)
{
    // Read into a copy and taken whole or not at all: a half-read record or junk must not
    // become the identity a measurement is saved and reported with.
    DeviceInfo read = info;
    if (!readInstrument(protocol, read, random))
        return { InitialisationOutcome::ExchangeFailed, {} };
    if (std::string fault = implausibleIdentity(read, now); !fault.empty())
        return { InitialisationOutcome::InvalidData, std::move(fault) };
    // The output test ends each output in state 0, so this one has to be switched on again. It
    // comes before the record is taken over, so a failure here still leaves info untouched.
    if (!protocol.sendCommand(CommandSetOutput, 0x80, 1))
        return { InitialisationOutcome::ExchangeFailed, {} };
    info = read;
    showBeaconState(view, BeaconReady);
    view.setMeasurementControlsEnabled(true);
    return { InitialisationOutcome::Ready, {} };
}

} // namespace tarvik
