/*
 * Checks which identity data read from an instrument is accepted as plausible and which is
 * refused, and with what message. Each case starts from one plausible DeviceInfo, changes a field
 * or a group of fields and compares the complete text from implausibleIdentity, where an empty
 * text means accepted. The current time is passed in as a fixed value, so the date limits don't
 * depend on the day of the run. A second test places the limit for future dates to the second.
 */
#include "device/InstrumentIdentity.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

// Must pass every check by itself: otherwise a case could report a fault that its own change
// didn't cause. The factors give a ratio of 1.00021, well inside the accepted band.
DeviceInfo plausibleInstrument()
{
    DeviceInfo info;
    info.serialNumber = "01A2003F100BFF";
    info.firmwareMainVersion = 5;
    info.firmwareSubVersion = 1;
    info.lastCalibrationDay = 1;
    info.lastCalibrationMonth = 9;
    info.lastCalibrationYear = 2026;
    info.calibrationMultiplier = 100021;
    info.calibrationDivisor = 100000;
    return info;
}

// Where each check draws its line; "" means accepted.
TEST(InstrumentIdentity, EachValueIsChecked)
{
    const LocalDateTime now { 2026, 12, 15, 10, 30, 0 };
    // `change` is applied to a fresh plausible instrument, and `fault` is the whole expected
    // message, so rewording a message means changing its rows here.
    struct Case {
        const char* name;
        std::function<void(DeviceInfo&)> change;
        std::string fault;
    };
    // The casts match the field widths, and the values in the table fit them: 21845 is 0x5555 in
    // 16 bits and 85 is 0x55 in 8.
    const auto date = [](int year, int month, int day) {
        return [=](DeviceInfo& i) {
            i.lastCalibrationYear = static_cast<uint16_t>(year);
            i.lastCalibrationMonth = static_cast<uint8_t>(month);
            i.lastCalibrationDay = static_cast<uint8_t>(day);
        };
    };
    const auto factors = [](uint32_t multiplier, uint32_t divisor) {
        return [=](DeviceInfo& i) {
            i.calibrationMultiplier = multiplier;
            i.calibrationDivisor = divisor;
        };
    };
    // The sub-version stays at 1 from the plausible instrument, which is why the messages read
    // 0.1, 10.1 and 85.1.
    const auto firmware = [](int main) { return [=](DeviceInfo& i) { i.firmwareMainVersion = uint8_t(main); }; };
    const auto sn = [](const char* text) { return [=](DeviceInfo& i) { i.serialNumber = text; }; };
    // Limits are tested from both sides. Firmware 1 and 9 pass, 0 and 10 don't. The band of
    // factors includes its ends: 95/100 and 105/100 pass, while 949999/1000000 (0.949999) and
    // 1050001/1000000 (1.050001) are refused. Equal flood factors give a ratio of 1 and pass, so
    // such a flood has to be caught by its serial number, firmware or date.
    const Case cases[] = {
        { "a real instrument", [](DeviceInfo&) {}, "" },
        // What a flood of 0x55 or 0xAA reads, field by field.
        { "flood of 0x55", sn("55555555555555"), "serial number 55555555555555 is one byte repeated" },
        { "flood of 0xAA", sn("AAAAAAAAAAAAAA"), "serial number AAAAAAAAAAAAAA is one byte repeated" },
        { "memory never written", sn("00000000000000"), "serial number 00000000000000 is one byte repeated" },
        { "erased memory", sn("FFFFFFFFFFFFFF"), "serial number FFFFFFFFFFFFFF is one byte repeated" },
        { "repeated byte but one", sn("5555555555555A"), "" },
        { "serial number too short", sn("01A2"), "serial number \"01A2\" is not 14 hexadecimal digits" },
        { "serial number in lower case", sn("01a2003f100bff"),
            "serial number \"01a2003f100bff\" is not 14 hexadecimal digits" },
        { "firmware 0", firmware(0), "firmware version 0.1 does not exist" },
        { "firmware 1", firmware(1), "" },
        { "firmware 3, never calibrated but real", firmware(3), "" },
        { "firmware 9", firmware(9), "" },
        { "firmware 10", firmware(10), "firmware version 10.1 does not exist" },
        { "firmware 0x55", firmware(0x55), "firmware version 85.1 does not exist" },
        { "date of a 0x55 flood", date(21845, 85, 85), "calibration date 85/85/21845 is not a date" },
        { "day 0", date(2026, 1, 0), "calibration date 0/1/2026 is not a date" },
        { "29 February of a common year", date(2026, 2, 29), "calibration date 29/2/2026 is not a date" },
        { "29 February of a leap year", date(2024, 2, 29), "" },
        { "year 0", date(0, 1, 1), "calibration date 1/1/0 is not a date" },
        { "today", date(2026, 12, 15), "" },
        // Midnight of the 16th is 13.5 hours ahead, of the 17th 37.5 hours.
        { "tomorrow", date(2026, 12, 16), "" },
        { "the day after tomorrow", date(2026, 12, 17), "calibration date 17/12/2026 lies in the future" },
        { "next year", date(2027, 1, 1), "calibration date 1/1/2027 lies in the future" },
        { "multiplier 0", factors(0, 100000), "calibration factor of 0 (0/100000)" },
        { "divisor 0", factors(100000, 0), "calibration factor of 0 (100000/0)" },
        { "both 0", factors(0, 0), "calibration factor of 0 (0/0)" },
        { "1/1", factors(1, 1), "" },
        { "flood factors, equal", factors(0x555555, 0x555555), "" },
        { "ratio 0.95", factors(95, 100), "" },
        { "ratio 1.05", factors(105, 100), "" },
        { "ratio just below 0.95", factors(949999, 1000000),
            "calibration factors 949999/1000000 are outside the band a calibration gives" },
        { "ratio just above 1.05", factors(1050001, 1000000),
            "calibration factors 1050001/1000000 are outside the band a calibration gives" },
        { "24-bit extremes", factors(0xFFFFFF, 1),
            "calibration factors 16777215/1 are outside the band a calibration gives" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row keeps one case's change out of the next.
        DeviceInfo info = plausibleInstrument();
        c.change(info);
        EXPECT_EQ(implausibleIdentity(info, now), c.fault);
    }
}

// The lead is counted to the second from the local time: midnight of the 17th is a day ahead
// from midnight of the 16th on, and more than that a second before.
TEST(InstrumentIdentity, TheDayAheadCountsFromTheTimeOfDay)
{
    DeviceInfo info = plausibleInstrument();
    info.lastCalibrationYear = 2026;
    info.lastCalibrationMonth = 12;
    info.lastCalibrationDay = 17;
    // Exactly 86400 seconds ahead is still accepted; the next check, one second earlier on the
    // clock, makes it 86401 and is refused.
    EXPECT_EQ(implausibleIdentity(info, { 2026, 12, 16, 0, 0, 0 }), "");
    EXPECT_EQ(
        implausibleIdentity(info, { 2026, 12, 15, 23, 59, 59 }), "calibration date 17/12/2026 lies in the future");
}

} // namespace
} // namespace tarvik
