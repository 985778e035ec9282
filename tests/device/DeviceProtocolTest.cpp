/*
 * Checks the two layers between the program and the serial port. The transport opens the device by
 * description, applies fixed settings and holds the handle; the protocol sends a five-byte request
 * through it and keeps the reply if it is valid. The transport tests use a backend that writes
 * down its calls, the exchange tests a simulated instrument on a manual clock. Except where a
 * missing device is the subject, openAndConfigure() has to come before the first command.
 */
#include "device/DeviceProtocol.h"
#include "DeviceTestSupport.h"
#include "device/DeviceFrames.h"
#include "device/DeviceTransport.h"
#include "device/SimulatorBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Records every call with its arguments; opens succeed unless told otherwise.
class RecordingBackend final : public SerialBackend {
public:
    // Calls in the order they arrive, with handle and arguments as text, so that one comparison
    // covers order and values.
    std::vector<std::string> calls;
    std::string description;
    bool openSucceeds = true;

    DeviceStatus openByDescription(const char* text, DeviceHandle& handle) override
    {
        description = text;
        calls.push_back("open");
        if (!openSucceeds)
            return DeviceNotFound;
        // Any number but 0 would do, as 0 stands for no open device; the expected texts below
        // contain this 7.
        handle = 7;
        return DeviceOk;
    }
    DeviceStatus setTimeouts(DeviceHandle h, uint32_t r, uint32_t w) override
    {
        return record("timeouts", h, { r, w });
    }
    DeviceStatus setBaudRate(DeviceHandle h, uint32_t baud) override { return record("baud", h, { baud }); }
    // The bytes widen to uint32_t on the way into the list, so they are written as numbers and not
    // as characters.
    DeviceStatus setDataCharacteristics(DeviceHandle h, uint8_t word, uint8_t stop, uint8_t parity) override
    {
        return record("data", h, { word, stop, parity });
    }
    DeviceStatus setFlowControl(DeviceHandle h, uint16_t mode, uint8_t xon, uint8_t xoff) override
    {
        return record("flow", h, { mode, xon, xoff });
    }
    DeviceStatus purge(DeviceHandle h, uint32_t mask) override { return record("purge", h, { mask }); }
    // Not recorded, which keeps the list to opening and settings. Success depends on the handle,
    // so a caller still holding 0 gets an error.
    DeviceStatus getQueueStatus(DeviceHandle h, uint32_t& queued) override
    {
        queued = 0;
        return h == 7 ? DeviceOk : DeviceInvalidHandle;
    }
    // Reports 0 bytes along with the error, so the output argument is set on failure too.
    DeviceStatus write(DeviceHandle, const uint8_t*, uint32_t, uint32_t& written) override
    {
        written = 0;
        return DeviceIoError;
    }
    DeviceStatus read(DeviceHandle, uint8_t*, uint32_t, uint32_t& bytesRead) override
    {
        bytesRead = 0;
        return DeviceIoError;
    }

private:
    DeviceStatus record(const char* name, DeviceHandle h, std::vector<uint32_t> args)
    {
        std::string call = std::string(name) + " h=" + std::to_string(h);
        for (uint32_t a : args)
            call += " " + std::to_string(a);
        calls.push_back(call);
        return DeviceIoError; // settings that fail do not matter
    }
};

TEST(DeviceTransport, OpenAndConfigurePassesTheFixedSettings)
{
    RecordingBackend backend;
    DeviceTransport transport(backend);
    EXPECT_NE(transport.getQueueStatus(), DeviceOk); // handle 0 before the first open
    ASSERT_TRUE(transport.openAndConfigure());
    EXPECT_EQ(backend.description, "Tarvik USB device");
    EXPECT_EQ(transport.handle(), 7u);
    // Time-outs of 300 ms for reading and writing, 57600 baud and 8 data bits. Flow control mode
    // is 0, yet the XON and XOFF characters 17 and 19 are passed all the same.
    const std::vector<std::string> expected
        = { "open", "timeouts h=7 300 300", "baud h=7 57600", "data h=7 8 0 0", "flow h=7 0 17 19" };
    EXPECT_EQ(backend.calls, expected);
    EXPECT_EQ(transport.getQueueStatus(), DeviceOk);
}

TEST(DeviceTransport, FailedOpenConfiguresNothing)
{
    RecordingBackend backend;
    backend.openSucceeds = false;
    DeviceTransport transport(backend);
    EXPECT_FALSE(transport.openAndConfigure());
    // No setting may be tried with a handle that was not obtained.
    EXPECT_EQ(backend.calls, std::vector<std::string> { "open" });
    EXPECT_EQ(transport.handle(), 0u);
}

TEST(DeviceTransport, DescriptionIsCutTo49Characters)
{
    RecordingBackend backend;
    DeviceTransport transport(backend);
    const std::string longText(80, 'x');
    // 80 characters go in; both the text handed to the backend and the transport's own copy must
    // be cut to the same 49, or the two would name different devices.
    transport.openByDescription(longText);
    EXPECT_EQ(backend.description, std::string(49, 'x'));
    EXPECT_EQ(std::string(transport.description()), std::string(49, 'x'));
}

// A command runs from protocol through transport and backend to the instrument. The members refer
// to one another in that chain, so the declaration order must keep the lower layers first.
class SendCommandTest : public ::testing::Test {
protected:
    test::ManualClock clock;
    SimulatedInstrument instrument;
    SimulatorBackend backend { instrument, clock };
    DeviceTransport transport { backend };
    DeviceProtocol protocol { transport };
};

TEST_F(SendCommandTest, WithoutOpenDeviceNothingIsSent)
{
    EXPECT_FALSE(protocol.sendCommand(CommandHello, 1, 2));
    EXPECT_EQ(instrument.requestsReceived(), 0u);
}

TEST_F(SendCommandTest, SendsTheRequestFrameAndKeepsTheReply)
{
    ASSERT_TRUE(transport.openAndConfigure());
    ASSERT_TRUE(protocol.sendCommand(CommandReadRegister, RegisterSerialFirst + 1, 0));
    // Start byte, command, register 12 (0x0C), an unused 0 and the XOR of these four.
    const std::array<uint8_t, 5> request = { 0xAA, 0x02, 0x0C, 0x00, 0xAA ^ 0x02 ^ 0x0C };
    EXPECT_EQ(instrument.requestLog().back(), request);
    // The kept reply begins at the command byte, without the start byte; the value asked for is
    // its third byte.
    EXPECT_EQ(protocol.reply(), (ReplyRegister { 0x02, 0x0C, 0xA2, 0x00 }));
}

// A complete but wrong reply fails at once, whereas a missing or short one is waited for until the
// 300 ms are over. In each of these cases the last good reply has to survive.
TEST_F(SendCommandTest, ReplyFaults)
{
    struct Case {
        const char* name;
        FrameFault fault;
        bool succeeds;
        bool waitsForTimeout;
    };
    const Case cases[] = {
        { "wrong check byte", FrameFault::BadCheckByte, false, false },
        { "start byte not 0xAA but check byte fits", FrameFault::ForeignStartByte, false, false },
        { "no reply", FrameFault::NoReply, false, true },
        { "short reply", FrameFault::Short, false, true },
    };
    ASSERT_TRUE(transport.openAndConfigure());
    // Fills the reply with a valid one first, so that there is something a faulty exchange could
    // spoil.
    ASSERT_TRUE(protocol.sendCommand(CommandHello, 1, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyRegister before = protocol.reply();
        // Requests are numbered from 0, so the count received so far is the number of the next
        // one.
        instrument.setReplyFault(instrument.requestsReceived(), c.fault);
        const auto started = clock.now();
        EXPECT_EQ(protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0), c.succeeds);
        if (c.succeeds)
            EXPECT_EQ(protocol.reply()[2], 5);
        else
            EXPECT_EQ(protocol.reply(), before);
        EXPECT_EQ(
            clock.now() - started, c.waitsForTimeout ? std::chrono::milliseconds(300) : std::chrono::milliseconds(0));
    }
}

TEST_F(SendCommandTest, BytesWaitingBeforeTheRequestArePurged)
{
    ASSERT_TRUE(transport.openAndConfigure());
    // The start reply then comes without the value, which follows later on its own.
    instrument.setup().valueInStartReply = false;
    ASSERT_TRUE(protocol.sendCommand(CommandStartMeasurement, 0, 0));
    clock.advance(std::chrono::seconds(2)); // the measured value is waiting in the bridge
    ASSERT_TRUE(protocol.sendCommand(CommandReadRegister, RegisterFirmwareSub, 0));
    // Bytes left waiting would be read ahead of the real answer; register 21 in the reply shows
    // that it belongs to this request.
    EXPECT_EQ(protocol.reply(), (ReplyRegister { 0x02, 21, 1, 0 }));
    EXPECT_EQ(backend.bufferedBytes(), 0u);
}

TEST_F(SendCommandTest, UnplugFailsTheQueueStatusAndReplugOpensANewHandle)
{
    ASSERT_TRUE(transport.openAndConfigure());
    const DeviceHandle first = transport.handle();
    backend.unplug();
    EXPECT_NE(transport.getQueueStatus(), DeviceOk);
    EXPECT_FALSE(protocol.sendCommand(CommandHello, 0, 0));
    // While the device is unplugged, opening it again fails as well.
    EXPECT_FALSE(transport.openAndConfigure());
    backend.plugIn();
    ASSERT_TRUE(transport.openAndConfigure());
    // The old handle does not come back to life, so callers must take the new one after reopening.
    EXPECT_NE(transport.handle(), first);
    EXPECT_EQ(transport.getQueueStatus(), DeviceOk);
}

// A deadline on the transport bounds how long one exchange may wait for its reply.
TEST_F(SendCommandTest, DeadlineShortensTheWaitAndThenFailsAtOnce)
{
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        milliseconds deadlineIn; // from the start of the exchange
        bool answered;
        bool succeeds;
        milliseconds waited;
    };
    // The shorter of time-out and remaining time decides the wait: 120 ms left cuts the 300 ms to
    // 120. A deadline does not delay an answer that is there, and one already reached keeps the
    // request from being sent.
    const Case cases[] = {
        { "far deadline, no reply: the full time-out", milliseconds(5000), false, false, milliseconds(300) },
        { "near deadline, no reply: only the time left", milliseconds(120), false, false, milliseconds(120) },
        { "near deadline, a reply: answered as usual", milliseconds(120), true, true, milliseconds(0) },
        { "deadline passed: not even sent", milliseconds(0), true, false, milliseconds(0) },
    };
    ASSERT_TRUE(transport.openAndConfigure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t requests = instrument.requestsReceived();
        if (!c.answered)
            instrument.setReplyFault(requests, FrameFault::NoReply);
        // The deadline is a point in time, not a duration, so it is set afresh from the current
        // time in each round.
        transport.setDeadline(clock, clock.now() + c.deadlineIn);
        const auto started = clock.now();
        EXPECT_EQ(protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0), c.succeeds);
        EXPECT_EQ(clock.now() - started, c.waited);
        // Tells a request that went unanswered from one that was not sent: both fail, but the
        // second leaves the count as it was.
        EXPECT_EQ(instrument.requestsReceived(), requests + (c.deadlineIn.count() > 0 ? 1 : 0));
    }
    // Without the deadline the set time-out holds again.
    transport.clearDeadline();
    instrument.setReplyFault(instrument.requestsReceived(), FrameFault::NoReply);
    const auto started = clock.now();
    EXPECT_FALSE(protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0));
    EXPECT_EQ(clock.now() - started, milliseconds(300));
    // A time-out does not spoil the connection: the next exchange works without reopening.
    EXPECT_TRUE(protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0));
}

TEST_F(SendCommandTest, AbandonedTransportNoLongerWaits)
{
    // The device is open and would answer, so the failure below comes from abandon() and not from
    // a missing handle.
    ASSERT_TRUE(transport.openAndConfigure());
    transport.abandon();
    const auto started = clock.now();
    EXPECT_FALSE(protocol.sendCommand(CommandHello, 1, 2));
    EXPECT_EQ(clock.now(), started);
    EXPECT_EQ(instrument.requestsReceived(), 0u);
}

} // namespace
} // namespace tarvik
