/*
 * Runs the start-up sequence of the instrument against a simulated one and checks both the
 * requests sent and what ends up in the device record and the view. The order is fixed: a hello,
 * 36 output switches, 24 register reads, a check of the values read, then the switch that leaves
 * output 0x80 on. Faults are placed by request number, counted from 0 at the hello, so a change to
 * the sequence shifts the numbers and totals used here. Time passes on a manual clock, which lets
 * time-outs be measured without waiting.
 */
#include "device/DeviceInitialisation.h"
#include "DeviceTestSupport.h"
#include "device/DeviceFrames.h"
#include "device/SimulatorBackend.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(StandstillSpeed, FromTheWindowRegisters)
{
    struct Case {
        uint8_t high, low;
        uint16_t speed;
    };
    // The two registers form high x 256 + low, and the speed is 156250 divided by that: 0x00C8 is
    // 200 and gives 781.25, kept as 781. Results too large for 16 bits are held at 65535, and a
    // window of 0 gives 0 instead of a division by zero.
    const Case cases[] = {
        { 0x00, 0xC8, 781 },   // 781.25
        { 0x01, 0x00, 610 },   // 610.35
        { 0x01, 0xF4, 312 },   // 312.5: half to even
        { 0x00, 0x64, 1562 },  // 1562.5: half to even
        { 0x00, 0x00, 0 },     // no window
        { 0x00, 0x01, 65535 }, // 156250 does not fit
        { 0x00, 0x02, 65535 }, // 78125 does not fit
        { 0x00, 0x03, 52083 },
        { 0xFF, 0xFF, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.high) + " " + std::to_string(c.low));
        EXPECT_EQ(standstillSpeed(c.high, c.low), c.speed);
    }
}

TEST(SerialNumber, TwoUpperCaseDigitsPerByte)
{
    const uint8_t bytes[] = { 0x01, 0xA2, 0x00, 0x3F, 0x10, 0x0B, 0xFF };
    // Leading zeros are kept, so seven bytes give 14 digits.
    EXPECT_EQ(serialNumberText(bytes, 7), "01A2003F100BFF");
}

// Holds the whole chain from protocol down to simulated instrument. Members are constructed in the
// order they are declared and each layer takes the one before it, so that order must stay.
class InitialisationTest : public ::testing::Test {
protected:
    InitialisationTest()
    {
        instrument.setup().standstillWindow = 256;
        instrument.setup().calibrationYear = 2025;
        instrument.setup().calibrationMonth = 11;
        instrument.setup().calibrationDay = 3;
        instrument.setup().firmwareMain = 4;
        instrument.setup().firmwareSub = 7;
        instrument.setup().multiplier = 0x0F4291; // 1000081
        instrument.setup().divisor = 0x0F4240;    // 1000000
        instrument.setup().startCounter = 0x010203;
        // The instrument is built anew from the changed setup. Assigning to the same object
        // matters, because the backend was constructed with it.
        instrument = SimulatedInstrument(instrument.setup());
        EXPECT_TRUE(transport.openAndConfigure());
        // These become the two data bytes of the hello.
        random.numbers = { 254, 17 };
    }

    InitialisationOutcome outcome() { return initialiseDevice(protocol, info, random, view, clock.localNow()); }
    // Tests that only need success or failure use this; outcome() also gives the fault text.
    bool initialise() { return outcome().result == InitialisationOutcome::Ready; }

    test::ManualClock clock;
    SimulatedInstrument instrument;
    SimulatorBackend backend { instrument, clock };
    DeviceTransport transport { backend };
    DeviceProtocol protocol { transport };
    DeviceInfo info;
    test::FixedRandom random;
    test::RecordingView view;
};

TEST_F(InitialisationTest, ReadsEveryRegisterIn62Exchanges)
{
    // Starts out false so that the check at the end proves the sequence enabled the controls.
    view.controlsEnabled = false;
    ASSERT_TRUE(initialise());
    EXPECT_EQ(instrument.requestsReceived(), 62u);
    const auto& log = instrument.requestLog();
    // The last byte is the XOR of the four before it; the command byte 0 leaves it unchanged and
    // is left out here.
    EXPECT_EQ(log.front(), (std::array<uint8_t, 5> { 0xAA, 0, 254, 17, 0xAA ^ 254 ^ 17 }));
    // The output test: three passes of 0x80, 0x40, 0x20, each on/off twice.
    for (size_t i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[1 + i][1], CommandSetOutput);
        // Four requests go to one output and twelve make a pass: i = 17 gives 17 / 4 = 4 and 4 % 3
        // = 1, the second output, and being odd switches it off.
        EXPECT_EQ(log[1 + i][2], DeviceOutputBits[(i / 4) % 3]);
        EXPECT_EQ(log[1 + i][3], i % 2 == 0 ? 1 : 0);
    }
    EXPECT_EQ(log.back(), (requestFrame(CommandSetOutput, 0x80, 1)));
    EXPECT_EQ(instrument.outputs(), 0x80);

    // 156250 / 256 is 610.35.
    EXPECT_EQ(info.standstillSpeed, 610);
    EXPECT_EQ(info.serialNumber, "01A2003F100BFF");
    EXPECT_EQ(info.firmwareMainVersion, 4);
    EXPECT_EQ(info.firmwareSubVersion, 7);
    EXPECT_EQ(info.lastCalibrationDay, 3);
    EXPECT_EQ(info.lastCalibrationMonth, 11);
    EXPECT_EQ(info.lastCalibrationYear, 2025);
    EXPECT_EQ(info.startCount, 0x010203u);
    EXPECT_EQ(info.calibrationMultiplier, 0x0F4291u);
    EXPECT_EQ(info.calibrationDivisor, 0x0F4240u);
    EXPECT_FALSE(info.connected); // the poll step sets it
    EXPECT_EQ(view.beacon, 1);
    EXPECT_TRUE(view.controlsEnabled);
}

TEST_F(InitialisationTest, OneFailedOutputSwitchStillSendsAll36)
{
    // Request 18 is output switch 17, as the hello takes number 0.
    instrument.setReplyFault(1 + 17, FrameFault::BadCheckByte);
    EXPECT_FALSE(initialise());
    // The hello and 36 switches; no register is read after a failed output test.
    EXPECT_EQ(instrument.requestsReceived(), 37u);
    EXPECT_EQ(view.beacon, -1);
}

// The output test goes on past isolated failures (and still fails), but gives up on an
// instrument that has stopped answering instead of waiting out all 36 time-outs.
TEST_F(InitialisationTest, OutputTestGivesUpAfterThreeFailuresInARow)
{
    struct Case {
        const char* name;
        std::vector<size_t> failingSwitches; // 0 = the first of the 36
        size_t requests;                     // received in all, the hello included
    };
    // The run of failures is what counts, not their number: six spread failures still let all 36
    // switches go out, while failures at 20, 21 and 22 stop after 1 + 23 = 24 requests. With the
    // last three failing, the limit is reached just as the test ends.
    const Case cases[] = {
        { "two in a row, then answers again", { 5, 6 }, 37 },
        { "two pairs apart", { 0, 1, 3, 4, 34, 35 }, 37 },
        { "three in a row at the start", { 0, 1, 2 }, 4 },
        { "three in a row in the middle", { 20, 21, 22 }, 24 },
        { "the last three", { 33, 34, 35 }, 37 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instrument starts counting requests at 0 again and drops the faults of the
        // previous case.
        instrument = SimulatedInstrument(instrument.setup());
        for (const size_t failing : c.failingSwitches)
            instrument.setReplyFault(1 + failing, FrameFault::NoReply);
        view = {};
        EXPECT_FALSE(initialise());
        EXPECT_EQ(instrument.requestsReceived(), c.requests);
        EXPECT_EQ(view.beacon, -1);
    }
}

TEST_F(InitialisationTest, SilentAfterTheHelloTakesThreeTimeOuts)
{
    // Request 0, the hello, is still answered.
    instrument.setSilentFrom(1);
    const auto started = clock.now();
    EXPECT_FALSE(initialise());
    EXPECT_EQ(instrument.requestsReceived(), 1u + OutputTestGiveUpAfter);
    // Three unanswered switches at 300 ms each make 900 ms.
    EXPECT_EQ(clock.now() - started, std::chrono::milliseconds(300) * OutputTestGiveUpAfter);
}

TEST_F(InitialisationTest, FailedHelloEndsAtOnce)
{
    instrument.setReplyFault(0, FrameFault::NoReply);
    EXPECT_FALSE(initialise());
    EXPECT_EQ(instrument.requestsReceived(), 1u);
}

// A record half read is not an identity: the fields change all at once or not at all.
TEST_F(InitialisationTest, FailedRegisterReadEndsAndStoresNothing)
{
    // A value no read would give, so that clearing the field is noticed as well as overwriting it.
    info.serialNumber = "OLD";
    const DeviceInfo before = info;
    // Requests: hello, 36 outputs, registers 0 and 1, then serial registers 11.. from 39 on.
    instrument.setReplyFault(39 + 3, FrameFault::NoReply);
    EXPECT_FALSE(initialise());
    // The reply missing is that of request 42, the fourth serial register; as numbering starts at
    // 0, 43 requests have been received by then.
    EXPECT_EQ(instrument.requestsReceived(), 43u);
    EXPECT_EQ(info, before);

    // The next attempt starts again from the hello and completes.
    random.numbers = { 1, 2 };
    EXPECT_TRUE(initialise());
    // The instrument was not rebuilt, so its count runs on. The fault belonged to request 42 and
    // does not come up again.
    EXPECT_EQ(instrument.requestsReceived(), 43u + 62u);
    EXPECT_EQ(info.serialNumber, "01A2003F100BFF");
}

// Values that pass every frame check but no instrument gives are refused whole: the record
// stays as it was, output 0x80 is not switched on, and nothing says ready.
TEST_F(InitialisationTest, ImplausibleValuesAreRefusedWhole)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(InstrumentSetup&);
        const char* fault;
    };
    const Case cases[] = {
        { "serial number of one repeated byte", [](InstrumentSetup& s) { s.serialNumber.fill(0x55); },
            "serial number 55555555555555 is one byte repeated" },
        { "firmware 0", [](InstrumentSetup& s) { s.firmwareMain = 0; }, "firmware version 0.7 does not exist" },
        { "calibration date not a date", [](InstrumentSetup& s) { s.calibrationMonth = 13; },
            "calibration date 3/13/2025 is not a date" },
        { "calibration date two days ahead",
            [](InstrumentSetup& s) {
                s.calibrationYear = 2026;
                s.calibrationMonth = 12;
                s.calibrationDay = 17;
            },
            "calibration date 17/12/2026 lies in the future" },
        { "divisor 0", [](InstrumentSetup& s) { s.divisor = 0; }, "calibration factor of 0 (1000081/0)" },
        { "factors twice a calibration's", [](InstrumentSetup& s) { s.multiplier = 2 * s.divisor; },
            "calibration factors 2000000/1000000 are outside the band a calibration gives" },
    };
    const InstrumentSetup good = instrument.setup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy of the good setup, so one implausible value at a time is
        // tested and the fault text can be tied to it.
        InstrumentSetup setup = good;
        c.change(setup);
        instrument = SimulatedInstrument(setup);
        view = {};
        info = {};
        info.serialNumber = "OLD";
        const DeviceInfo before = info;
        random.numbers = { 1, 2 };
        const InitialisationOutcome result = outcome();
        EXPECT_EQ(result.result, InitialisationOutcome::InvalidData);
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_EQ(info, before);
        // 1 hello, 36 switches and 24 registers: everything is read before the values are judged.
        EXPECT_EQ(instrument.requestsReceived(), 61u); // not the final switch
        // The output test ends with each output switched off.
        EXPECT_EQ(instrument.outputs(), 0);
        EXPECT_EQ(view.beacon, -1);
    }
}

TEST_F(InitialisationTest, HelloBytesStayBelow255)
{
    // The numbers are reduced modulo 255: 255 becomes 0 and 509 becomes 254.
    random.numbers = { 255, 509 };
    ASSERT_TRUE(initialise());
    EXPECT_EQ(instrument.requestLog().front()[2], 0);
    EXPECT_EQ(instrument.requestLog().front()[3], 254);
}

} // namespace
} // namespace tarvik
