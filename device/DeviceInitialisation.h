#pragma once
// The initialisation that runs after each successful open: hello, output test, the register
// reads into DeviceInfo, and the final output switch.

#include "core/DeviceInfo.h"
#include "core/LocalDate.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceProtocol.h"
#include "device/RandomSource.h"

#include <cstdint>
#include <string>

namespace tarvik {

struct InitialisationOutcome {
    enum Result {
        ExchangeFailed, // an exchange failed
        InvalidData,    // every exchange passed, but the values cannot come from an instrument
        Ready,
    };
    Result result = ExchangeFailed;
    std::string fault; // InvalidData: what was wrong (see implausibleIdentity)
};

// 62 exchanges: hello with two random bytes 0..254; three passes over the outputs 0x80, 0x40,
// 0x20, each switched on and off twice (36 exchanges); the registers; output 0x80 on. Any
// failed exchange ends it; the next attempt starts again with the hello. The output test goes
// on past a failed switch, so an isolated failure still sends all 36, and fails after them;
// only OutputTestGiveUpAfter failures in a row end it at once. The values read are checked
// against `now` (InstrumentIdentity.h) before output 0x80 is switched on. info changes only
// on success, all fields at once; a failed or refused attempt leaves it as it was and shows
// nothing. On success the beacon shows state 1 and the start panel and release group are
// enabled.
inline constexpr int OutputTestGiveUpAfter = 3;
InitialisationOutcome initialiseDevice(
    DeviceProtocol& protocol, DeviceInfo& info, RandomSource& random, DeviceLinkView& view, const LocalDateTime& now);

// Standstill speed in mm/s from the window registers (units of 800 ns): 10^9 / (8 * window
// in ns), rounded half to even. A window of 0 gives 0; speeds above 65535 give 65535.
uint16_t standstillSpeed(uint8_t windowHigh, uint8_t windowLow);

// Two upper-case hexadecimal digits per byte ("01A2003F100BFF").
std::string serialNumberText(const uint8_t* bytes, size_t count);

} // namespace tarvik
