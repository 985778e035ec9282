/*
 * Drives a MeasurementCycle through its poll steps against a simulated instrument on a manual
 * clock, and checks what reaches the view, the device record and the series. Instrument, backend,
 * transport and cycle form a chain: a start goes down it, and the value comes back either inside
 * startMeasurement or in a later poll step. A fresh link takes one step to open, one to initialise
 * and one to report ready, so a measurement is started after these three. Expected values rest on
 * 1250 counts to a millisecond, times the calibration multiplier over its divisor: 250000 counts
 * with equal factors give 200 ms.
 */
#include "device/MeasurementCycle.h"
#include "DeviceTestSupport.h"
#include "device/DeviceFrames.h"
#include "device/SimulatorBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

using std::chrono::milliseconds;

// GoogleTest builds a new fixture for each test, so link state, request log and beacon history
// start afresh and the tests do not depend on their order.
class MeasurementCycleTest : public ::testing::Test {
protected:
    // Uncorrected, these counts are 200, 400 and 100 ms; successive starts use them in this order,
    // which is why a second measurement in a test gives 400.
    MeasurementCycleTest() { instrument.setup().counts = { 250'000, 500'000, 125'000 }; }

    // One tick of Timer1, a second after the previous one.
    void tick()
    {
        // The clock moves before the poll, so bytes that fall due within this second are already
        // there for this very step.
        clock.advance(milliseconds(1000));
        cycle.pollStep();
    }

    // A failed ASSERT leaves this helper but not the calling test, which then runs on with a link
    // that is not ready.
    void connect()
    {
        tick(); // open
        tick(); // initialise
        tick(); // ready
        ASSERT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Ready);
    }

    // Copies the series into a vector, so that a test can compare the whole content, order and
    // length included, with one ==.
    std::vector<double> values() const { return { series.values().begin(), series.values().end() }; }

    // Members are built in this order and destroyed in reverse. The later ones are handed the
    // earlier ones, so the cycle has to stay last.
    test::ManualClock clock;
    SimulatedInstrument instrument;
    SimulatorBackend backend { instrument, clock };
    DeviceTransport transport { backend };
    DeviceInfo info;
    StopTimeSeries series;
    test::RecordingView view { series };
    DeviceLinkTexts texts;
    test::FixedRandom random;
    NumberLocale locale;
    MeasurementCycle cycle { transport, info, view, texts, clock, random, locale };
};

// Follows the three steps of a fresh link: the first leaves the record unconnected, the second
// fills it and lists the device lines, the third reports ready.
TEST_F(MeasurementCycleTest, OpensInitialisesAndReports)
{
    tick();
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Open);
    EXPECT_EQ(view.status, "Tarvik Device found...");
    EXPECT_FALSE(info.connected);

    tick();
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(view.beacon, 1);
    const std::vector<std::string> lines = {
        "SS Speed: 781 mm/s",
        "SN: 01A2003F100BFF",
        "Last Calibration (D/M/Y): 1/9/2026",
        "Firmware version: 5.1",
        "Debug Data: 0186B50186A00004D2",
    };
    EXPECT_EQ(view.deviceLines, lines);
    EXPECT_TRUE(info.calibrated);
    EXPECT_TRUE(view.warnings.empty());

    // Cleared by hand so that the check below proves the third step itself enables the button.
    view.startEnabled = false;
    tick();
    EXPECT_EQ(view.status, "Tarvik Device ready. / SN: 01A2003F100BFF / Last Calibration: 1/9/2026");
    EXPECT_TRUE(view.startEnabled);
}

TEST_F(MeasurementCycleTest, WithoutDeviceTheLinkSaysSoEveryTick)
{
    backend.unplug();
    // A stale flag, set so that the step has something to clear; a new record might pass the last
    // check untouched.
    info.connected = true;
    tick();
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::NoDevice);
    EXPECT_EQ(view.status, "No Tarvik device found!");
    EXPECT_EQ(view.beacon, 0);
    EXPECT_FALSE(view.startEnabled);
    EXPECT_FALSE(info.connected);
}

TEST_F(MeasurementCycleTest, TextsFollowTheLanguage)
{
    backend.unplug();
    // The cycle already exists when this text changes, so it has to read the texts at the time it
    // reports and not keep a copy from its construction.
    texts.noDeviceFound = "Kein Gerät gefunden!";
    tick();
    EXPECT_EQ(view.status, "Kein Gerät gefunden!");
}

// The warning belongs to the initialisation, not to the poll step: another step on a ready link
// adds none, while unplugging and connecting again adds the second.
TEST_F(MeasurementCycleTest, OutOfDateCalibrationWarnsAfterEachInitialisation)
{
    instrument.setup().calibrationYear = 2020;
    // Builds a new simulated instrument from the changed setup; the assignment keeps the object
    // that the backend was given.
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    EXPECT_FALSE(info.calibrated);
    EXPECT_EQ(view.warnings, std::vector<std::string> { "Device should be calibrated!" });
    tick();
    EXPECT_EQ(view.warnings.size(), 1u);

    backend.unplug();
    tick();
    backend.plugIn();
    connect();
    EXPECT_EQ(view.warnings.size(), 2u);
}

TEST_F(MeasurementCycleTest, FailedInitialisationIsRetriedFromTheHello)
{
    tick();
    // Replies are numbered from zero, so this spoils the sixth one, in the middle of the
    // initialisation that the next step runs.
    instrument.setReplyFault(5, FrameFault::BadCheckByte);
    tick();
    EXPECT_FALSE(info.connected);
    // The failed attempt accounts for 37 requests, log entries 0 to 36. Entry 37 is therefore the
    // first of the next attempt, and its byte 1, the command, must be the hello again.
    EXPECT_EQ(instrument.requestsReceived(), 37u);
    // A failed attempt shows nothing of what it had read up to then.
    EXPECT_TRUE(view.deviceLines.empty());
    tick();
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(instrument.requestLog()[37][1], CommandHello);
}

// Values that pass the frame checks but no instrument gives: never ready, never calibrated,
// the start button stays off and the red lamp says why, on every tick until the instrument
// gives plausible values.
TEST_F(MeasurementCycleTest, InvalidDataIsNeverReady)
{
    // A copy taken before the damage, from which the plausible instrument is built again at the
    // end.
    const InstrumentSetup good = instrument.setup();
    // Serial number and calibration year are both bad. The empty warnings below show that invalid
    // data is reported in place of the calibration warning, not along with it.
    instrument.setup().serialNumber.fill(0xAA);
    instrument.setup().calibrationYear = 2020; // would be out of date as well
    instrument = SimulatedInstrument(instrument.setup());
    view.startEnabled = false;
    tick();
    // The check is repeated over three steps because the fault must neither wear off nor give way
    // to another status while the instrument keeps answering this way.
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::InvalidData);
        EXPECT_EQ(cycle.invalidDataFault(), "serial number AAAAAAAAAAAAAA is one byte repeated");
        EXPECT_EQ(view.status, "Instrument answers with invalid data");
        EXPECT_EQ(view.beacon, 4);
        EXPECT_FALSE(view.startEnabled);
        EXPECT_FALSE(info.connected);
        EXPECT_FALSE(info.calibrated);
        EXPECT_TRUE(info.serialNumber.empty());
        EXPECT_TRUE(view.warnings.empty());
        EXPECT_TRUE(view.deviceLines.empty());
    }
    // Looks through the whole history, since a lamp that showed 1 for a moment would not be seen
    // in the current value.
    EXPECT_EQ(std::count(view.beaconHistory.begin(), view.beaconHistory.end(), 1), 0);

    // An attempt whose exchanges fail leaves the fault shown.
    instrument.setReplyFault(instrument.requestsReceived(), FrameFault::NoReply);
    tick();
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::InvalidData);
    EXPECT_EQ(view.beacon, 4);

    // The link has stayed open, so a single step initialises the good instrument and gets to
    // Ready; the start button follows one step later.
    instrument = SimulatedInstrument(good);
    tick();
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Ready);
    EXPECT_EQ(view.beacon, 1);
    tick();
    EXPECT_TRUE(view.startEnabled);
}

// An instrument whose replies come amid a flood of junk: 0x55 (six fit the check byte),
// 0xAA (six are a well-formed frame) or random bytes. With replies that leave at once, the
// instrument's own reply is what follows the purge, and it comes up with its own identity.
// With a byte delay the junk gets between the reply's bytes: the link is never ready, the
// record never takes junk (only the 0xAA junk makes whole exchanges, and it is refused), and
// no value enters.
TEST(MeasurementCycleFlood, JunkIsNeverTakenForTheInstrument)
{
    using State = MeasurementCycle::LinkState;
    struct Case {
        FloodJunk junk;
        const char* name;
    };
    const Case kinds[] = {
        { FloodJunk::Repeated55, "0x55" },
        { FloodJunk::RepeatedAA, "0xAA" },
        { FloodJunk::Random, "random" },
    };
    for (const Case& kind : kinds) {
        // Zero is the case where the link must come up; every other delay must keep it from
        // becoming ready.
        for (const int delayMs : { 0, 1, 5, 20, 50, 200 }) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(delayMs) + " ms a byte");
            test::ManualClock clock;
            // The calibration date is taken from the manual clock, so the check for no warnings
            // does not depend on the day the test runs.
            SimulatedInstrument instrument(recentlyCalibratedInstrument(clock.localNow()));
            instrument.setByteInterval(milliseconds(delayMs));
            // The junk runs before the link is opened, so the very first exchange already meets
            // it.
            instrument.startFlood(clock.now(), kind.junk);
            SimulatorBackend backend { instrument, clock };
            DeviceTransport transport { backend };
            DeviceInfo info;
            StopTimeSeries series;
            test::RecordingView view { series };
            view.startEnabled = false;
            const DeviceLinkTexts texts;
            test::FixedRandom random;
            const NumberLocale locale;
            MeasurementCycle cycle { transport, info, view, texts, clock, random, locale };
            // One step more than a clean link needs. The checks sit inside the loop so that a link
            // that was ready for one step and then fell back is caught too.
            for (int i = 0; i < 4; ++i) {
                clock.advance(milliseconds(1000));
                cycle.pollStep();
                if (delayMs > 0) {
                    ASSERT_NE(cycle.linkState(), State::Ready);
                    ASSERT_FALSE(view.startEnabled);
                }
            }
            EXPECT_TRUE(view.warnings.empty());
            EXPECT_TRUE(series.empty());
            if (delayMs == 0) {
                EXPECT_EQ(cycle.linkState(), State::Ready);
                EXPECT_EQ(info.serialNumber, "01A2003F100BFF");
                continue;
            }
            // Open stands for exchanges that failed, InvalidData for exchanges that passed the
            // frame checks with values that were refused.
            EXPECT_TRUE(cycle.linkState() == State::Open || cycle.linkState() == State::InvalidData);
            // Comparing with a default record covers all the fields that its == compares, so a
            // single value taken from the junk would show.
            EXPECT_EQ(info, DeviceInfo {});
            EXPECT_EQ(std::count(view.beaconHistory.begin(), view.beaconHistory.end(), 1), 0);
        }
    }
}

// Without junk, replies that arrive byte by byte pass at every delay that keeps a reply
// within the read time-out.
TEST(MeasurementCycleFlood, RepliesByteByByteStillPass)
{
    // A frame has six bytes, so at 50 ms a byte it takes up to 300 ms.
    for (const int delayMs : { 0, 1, 5, 20, 50 }) {
        SCOPED_TRACE(std::to_string(delayMs) + " ms a byte");
        test::ManualClock clock;
        InstrumentSetup setup = recentlyCalibratedInstrument(clock.localNow());
        // The default calibration factors stay in force here, so the test counts the values and
        // does not compare them with a round number.
        setup.counts = { 250'000 };
        SimulatedInstrument instrument(setup);
        instrument.setByteInterval(milliseconds(delayMs));
        SimulatorBackend backend { instrument, clock };
        DeviceTransport transport { backend };
        DeviceInfo info;
        StopTimeSeries series;
        test::RecordingView view { series };
        const DeviceLinkTexts texts;
        test::FixedRandom random;
        const NumberLocale locale;
        MeasurementCycle cycle { transport, info, view, texts, clock, random, locale };
        for (int i = 0; i < 3; ++i) {
            clock.advance(milliseconds(1000));
            cycle.pollStep();
        }
        ASSERT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Ready);
        cycle.startMeasurement(view.start());
        // The value falls due about 500 ms after the start, 300 ms release and 200 ms stopping
        // time, and its bytes take up to 300 ms more, so one second covers it.
        clock.advance(milliseconds(1000));
        cycle.pollStep();
        EXPECT_EQ(series.count(), 1u);
    }
}

// A count of 0 must end the measurement like a real value, with controls back and beacon 1, but
// leave the series empty. Both ways a value can arrive are tried.
TEST_F(MeasurementCycleTest, ZeroCountIsLeftOutWithAMessage)
{
    for (const bool inStartReply : { false, true }) {
        SCOPED_TRACE(inStartReply ? "in the start reply" : "as a frame");
        instrument.setup().valueInStartReply = inStartReply;
        instrument.setup().multiplier = instrument.setup().divisor;
        instrument.setup().counts = { 0, 250'000 };
        instrument = SimulatedInstrument(instrument.setup());
        series.clear();
        // The link is still up in the second pass; clearing the flag has the cycle initialise the
        // instrument that was just replaced.
        info.connected = false;
        connect();
        // The same cycle serves both passes, so the count is compared with its state before the
        // start and not with a fixed number.
        const size_t leftOut = cycle.countsLeftOut();
        cycle.startMeasurement(view.start());
        tick();
        EXPECT_TRUE(series.empty());
        EXPECT_EQ(cycle.countsLeftOut(), leftOut + 1);
        EXPECT_FALSE(cycle.measuring());
        EXPECT_TRUE(view.controlsEnabled);
        EXPECT_EQ(view.beacon, 1);
        const std::string ready = "Tarvik Device ready. / SN: 01A2003F100BFF / Last Calibration: 1/9/2026";
        EXPECT_EQ(
            view.status, ready + " / The instrument reported a count of 0. It is not a measurement and was left out.");
        tick();
        EXPECT_NE(view.status.find("count of 0"), std::string::npos); // it stays until the next start

        // The next start takes the second count, 250000, and its status no longer carries the
        // message.
        cycle.startMeasurement(view.start());
        tick();
        EXPECT_EQ(values(), std::vector<double> { 200.0 });
        EXPECT_EQ(view.status, ready);
    }
}

// The distance goes out in eighths of a millimetre, limited to 0 to 8000 mm: 300 gives 2400 and
// 9000 gives 64000. Text that is no whole number still sends its leading digits, 12a giving 96,
// but switches release by distance off. The flags add 0x80 for distance, 0x40 for speed and 0x20
// for direction change, so the second 12a row ends with 0x60.
TEST_F(MeasurementCycleTest, ReleaseDistanceAndFlags)
{
    struct Case {
        const char* text;
        bool byDistance, bySpeed, directionChange;
        uint16_t eighths;
        bool distanceKept;
        uint8_t flags;
    };
    const Case cases[] = {
        { "300", false, false, false, 2400, false, 0x00 },
        { "9000", true, false, false, 64000, true, 0x80 },
        { "-5", true, true, false, 0, true, 0xC0 },
        { "12a", true, false, false, 96, false, 0x00 },
        { "12a", true, true, true, 96, false, 0x60 },
        { "abc", true, false, false, 0, false, 0x00 },
        { " 8000 ", true, false, true, 64000, true, 0xA0 },
        { "2.5", true, false, false, 16, false, 0x00 },
    };
    instrument.setup().valueInStartReply = true;
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view.distanceText = c.text;
        view.byDistance = c.byDistance;
        view.bySpeed = c.bySpeed;
        view.directionChange = c.directionChange;
        // Gives this start a value of its own. It comes in the start reply, so the measurement is
        // over before the next row begins.
        instrument.queueCount(1000);
        cycle.startMeasurement(view.start());
        EXPECT_EQ(instrument.releaseDistanceEighths(), c.eighths);
        // The cycle writes back to the view: the choice is cleared when the text cannot be used.
        EXPECT_EQ(view.byDistance, c.distanceKept);
        EXPECT_EQ(instrument.lastStartFlags(), c.flags);
        const auto& log = instrument.requestLog();
        // Guards the index below, which would wrap round on a log with fewer than two entries.
        ASSERT_GE(log.size(), 2u);
        // A start sends the distance first and the start command last, so the distance is the last
        // entry but one. It travels high byte first: 2400 is 0x09, 0x60.
        EXPECT_EQ(log[log.size() - 2], requestFrame(CommandSetReleaseDistance, c.eighths >> 8, c.eighths & 0xFF));
    }
}

TEST_F(MeasurementCycleTest, ValueInTheStartReply)
{
    instrument.setup().valueInStartReply = true;
    instrument.setup().multiplier = 1001;
    instrument.setup().divisor = 1000;
    instrument.setup().counts = { 1000 };
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    cycle.startMeasurement(view.start());
    // 1000 counts times 1001/1000 are 1001 counts, and at 1250 to the millisecond that is 0.8008
    // ms. No step has run since the start, so the value was taken inside startMeasurement.
    EXPECT_EQ(values(), std::vector<double> { 0.8008 });
    EXPECT_EQ(view.beaconHistory.back(), 1);
    // The beacon still passes through 2, the measuring state, although the measurement ends within
    // the same call.
    EXPECT_EQ(view.beaconHistory[view.beaconHistory.size() - 2], 2);
    EXPECT_TRUE(view.controlsEnabled);
    EXPECT_FALSE(cycle.measuring());
    EXPECT_EQ(view.valueCalls, 1);
}

TEST_F(MeasurementCycleTest, ValueAsAFrameOfItsOwn)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    cycle.startMeasurement(view.start());
    // Between start and value the controls are locked and the beacon shows 2; the next step undoes
    // both when it takes the frame.
    EXPECT_EQ(view.beacon, 2);
    EXPECT_FALSE(view.controlsEnabled);
    EXPECT_TRUE(cycle.measuring());
    EXPECT_TRUE(series.empty());

    tick(); // the value (300 ms release + 200 ms stopping time) has arrived
    EXPECT_EQ(values(), std::vector<double> { 200.0 });
    EXPECT_EQ(view.beacon, 1);
    EXPECT_TRUE(view.controlsEnabled);
    EXPECT_FALSE(cycle.measuring());
    EXPECT_EQ(view.valueCalls, 1);
}

TEST_F(MeasurementCycleTest, SplitFrameBehindJunkIsKept)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    instrument.setNextValueJunk({ 0x01, 0x02, 0x03 });
    // The first three bytes arrive 500 ms after the start and the rest a second later, at 1500 ms.
    // The step at 1000 ms thus sees junk and half a frame and must keep the half for the step at
    // 2000 ms.
    instrument.setNextValueSplit(3, milliseconds(1000));
    cycle.startMeasurement(view.start());
    tick();
    EXPECT_TRUE(series.empty());
    EXPECT_EQ(view.beacon, 2);
    tick();
    EXPECT_EQ(values(), std::vector<double> { 200.0 });
}

TEST_F(MeasurementCycleTest, SeveralFramesInOneTickAllCount)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    cycle.startMeasurement(view.start());
    // The first value is due at 500 ms. The second start, at 100 ms, adds 300 ms release and 400
    // ms stopping time and is due at 800 ms, so the step at 1100 ms finds both frames.
    clock.advance(milliseconds(100));
    // A second start while the first runs (as a script could do): both values arrive together.
    ASSERT_TRUE(cycle.protocol().sendCommand(CommandStartMeasurement, 0, 0));
    tick();
    EXPECT_EQ(values(), (std::vector<double> { 200.0, 400.0 }));
}

// The cycle neither reports the damage nor gives up: two steps later it still counts as measuring,
// with nothing in the series.
TEST_F(MeasurementCycleTest, DamagedValueFrameIsDroppedSilently)
{
    connect();
    instrument.corruptNextValueFrame();
    cycle.startMeasurement(view.start());
    tick();
    tick();
    EXPECT_TRUE(series.empty());
    EXPECT_TRUE(cycle.measuring());
}

TEST_F(MeasurementCycleTest, FailedDistanceExchangeCancelsTheStart)
{
    connect();
    const auto beaconsBefore = view.beaconHistory.size();
    // Aims at the next request, which is the distance. The start command must not follow it, so
    // the distance stays the last entry in the log.
    instrument.setReplyFault(instrument.requestsReceived(), FrameFault::NoReply);
    cycle.startMeasurement(view.start());
    EXPECT_EQ(instrument.requestLog().back()[1], CommandSetReleaseDistance);
    // An unchanged history length shows that the beacon was not touched at all, not even switched
    // and put back.
    EXPECT_EQ(view.beaconHistory.size(), beaconsBefore);
    EXPECT_TRUE(view.controlsEnabled);
    EXPECT_FALSE(cycle.measuring());
}

TEST_F(MeasurementCycleTest, StartWithoutReplyWaitsForTheFrame)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    // One further than the next request: the distance is answered and the start command is not.
    // The instrument has started all the same, so the cycle must lock the controls and wait for
    // its value.
    instrument.setReplyFault(instrument.requestsReceived() + 1, FrameFault::NoReply);
    cycle.startMeasurement(view.start());
    EXPECT_FALSE(view.controlsEnabled);
    tick();
    EXPECT_EQ(values(), std::vector<double> { 200.0 });
    EXPECT_TRUE(view.controlsEnabled);
}

TEST_F(MeasurementCycleTest, DemoValueKeepsTheInstrumentsFactors)
{
    connect();
    random.numbers = { 1'250'000 };
    cycle.measureDemoValue();
    // 1250000 counts are exactly 1000 ms uncorrected; the instrument's factors would make it
    // 1000.21. The record must still hold those factors afterwards, ready for real values.
    EXPECT_EQ(values(), std::vector<double> { 1000.0 });
    EXPECT_EQ(info.calibrationMultiplier, 100021u);
    EXPECT_EQ(info.calibrationDivisor, 100000u);
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(view.valueCalls, 1);

    random.numbers = { 18'749'999 };
    cycle.measureDemoValue();
    EXPECT_DOUBLE_EQ(series.at(1), 14999.9992);
}

TEST_F(MeasurementCycleTest, UnplugAndReplugInitialisesAgain)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    // The cable goes while a value is outstanding, so the new connection must also release the
    // controls and end the measuring state.
    cycle.startMeasurement(view.start());
    backend.unplug();
    tick();
    EXPECT_EQ(view.status, "No Tarvik device found!");
    EXPECT_EQ(view.beacon, 0);
    EXPECT_FALSE(info.connected);

    backend.plugIn();
    tick();
    EXPECT_EQ(view.status, "Tarvik Device found...");
    tick();
    EXPECT_TRUE(info.connected);
    EXPECT_TRUE(view.controlsEnabled);
    EXPECT_FALSE(cycle.measuring());
    tick();
    EXPECT_TRUE(view.startEnabled);
    // The value of the interrupted start does not turn up after the new connection.
    EXPECT_TRUE(series.empty());
}

// The cable is pulled after part of the measured value has arrived: the measurement is lost
// (not late), and the part never joins the bytes of the next connection.
TEST_F(MeasurementCycleTest, VanishingMidFrameLosesTheMeasurement)
{
    instrument.setup().multiplier = instrument.setup().divisor; // counts uncorrected
    instrument = SimulatedInstrument(instrument.setup());
    connect();
    instrument.vanishMidNextValue(milliseconds(700)); // the part arrives 500 ms after the start
    cycle.startMeasurement(view.start());
    ASSERT_TRUE(cycle.measuring());
    clock.advance(milliseconds(1000)); // the first 3 bytes are in
    // Called directly, without a poll step, so that the cycle already holds the three bytes when
    // the next step finds the device gone.
    ASSERT_TRUE(cycle.checkReceivedData());
    clock.advance(milliseconds(1000));
    cycle.pollStep();
    EXPECT_FALSE(cycle.measuring());
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::NoDevice);
    EXPECT_EQ(view.status, "No Tarvik device found!");
    EXPECT_EQ(view.beacon, 0);
    EXPECT_FALSE(view.startEnabled);
    EXPECT_TRUE(series.empty());

    backend.plugIn();
    connect();
    cycle.startMeasurement(view.start());
    tick();
    // The lost measurement used up the first count, so this start gets 500000, which is 400 ms.
    // Leftover bytes in front of the new frame would spoil it.
    EXPECT_EQ(values(), std::vector<double> { 400.0 });
}

// A re-plug between two ticks is a new connection too: it is initialised before values count.
TEST_F(MeasurementCycleTest, QuickReplugBetweenTicksInitialisesAgain)
{
    connect();
    const size_t requests = instrument.requestsReceived();
    backend.unplug();
    backend.plugIn();
    tick();
    EXPECT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Open);
    EXPECT_FALSE(info.connected);
    tick();
    // Unplugging and plugging in again happens between two steps, so no step ever sees the device
    // missing. The 62 further requests show that the link was initialised again and not just
    // opened.
    EXPECT_EQ(instrument.requestsReceived(), requests + 62);
}

// The limit of 0 to 8000 applies to whole numbers: -5 becomes 0, but -12a stays -12. With a
// decimal comma 300,0 is whole, while 1.000 stops at the group separator and gives 1. An overlong
// run of digits is capped at 1000000000000 instead of overflowing.
TEST(ReleaseDistanceText, WholeNumbersInTheLocale)
{
    const NumberLocale german { ",", "." };
    struct Case {
        const char* text;
        int64_t mm;
        bool whole;
    };
    const Case cases[] = {
        { "300", 300, true },
        { "9000", 8000, true },
        { "-5", 0, true },
        { "12a", 12, false },
        { "300,0", 300, true },
        { "1.000", 1, false },
        { "", 0, false },
        { "-12a", -12, false },
        { "99999999999999999999x", 1'000'000'000'000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReleaseDistance distance = parseReleaseDistance(c.text, german);
        EXPECT_EQ(distance.millimetres, c.mm);
        EXPECT_EQ(distance.wholeNumber, c.whole);
    }
}

} // namespace
} // namespace tarvik
