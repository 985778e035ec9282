// The ways to the instrument tried in order (D2XX, then the COM port on Windows), with fakes
// standing for them, and the status line naming the way in use.

#include "device/FallbackBackend.h"
#include "DeviceTestSupport.h"
#include "device/MeasurementCycle.h"
#include "device/SimulatorBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// A way that opens when told to, gives out its own handles from 100 on and notes the handles
// its calls name.
class FakeWay final : public SerialBackend {
public:
    FakeWay(std::string name, DeviceStatus status)
        : openStatus(status)
        , m_name(std::move(name))
    {
    }

    // Public and not const, so that a test can let a way fail first and open later, as after a
    // re-plug.
    DeviceStatus openStatus;
    int opens = 0;
    std::vector<DeviceHandle> namedHandles;
    // Zero stands for not opened. It is set by a successful open and decides both linkName() and
    // which handle note() accepts.
    DeviceHandle current = 0;

    DeviceStatus openByDescription(const char*, DeviceHandle& handle) override
    {
        // Failed attempts count as well, so a test can tell a way that was tried from one that was
        // skipped.
        ++opens;
        if (openStatus != DeviceOk)
            return openStatus;
        // The attempt number makes handles differ between openings: a way that opens at once gives
        // 101, one that failed once before gives 102.
        current = handle = 100 + static_cast<DeviceHandle>(opens);
        return DeviceOk;
    }
    DeviceStatus setTimeouts(DeviceHandle handle, uint32_t, uint32_t) override { return note(handle); }
    DeviceStatus setBaudRate(DeviceHandle handle, uint32_t) override { return note(handle); }
    DeviceStatus setDataCharacteristics(DeviceHandle handle, uint8_t, uint8_t, uint8_t) override
    {
        return note(handle);
    }
    DeviceStatus setFlowControl(DeviceHandle handle, uint16_t, uint8_t, uint8_t) override { return note(handle); }
    DeviceStatus purge(DeviceHandle handle, uint32_t) override { return note(handle); }
    DeviceStatus getQueueStatus(DeviceHandle handle, uint32_t& queued) override
    {
        // A fixed, non-zero number shows the caller that the answer came through from this way. It
        // is set even when the handle is refused.
        queued = 7;
        return note(handle);
    }
    DeviceStatus write(DeviceHandle handle, const uint8_t*, uint32_t n, uint32_t& written) override
    {
        written = n;
        return note(handle);
    }
    DeviceStatus read(DeviceHandle handle, uint8_t*, uint32_t, uint32_t& bytesRead) override
    {
        bytesRead = 0;
        return note(handle);
    }
    std::string linkName() const override { return current != 0 ? m_name : std::string(); }

private:
    // Notes the handle before judging it, so that a call with a wrong handle leaves a trace too
    // and a test can prove that no such call arrived.
    DeviceStatus note(DeviceHandle handle)
    {
        namedHandles.push_back(handle);
        return handle == current ? DeviceOk : DeviceInvalidHandle;
    }
    std::string m_name;
};

// The backend owns both fakes; the raw pointers let a test steer and inspect them and are valid as
// long as the backend is.
struct Ways {
    FakeWay* d2xx;
    FakeWay* com;
    FallbackBackend backend;
};

std::unique_ptr<Ways> makeWays(DeviceStatus d2xxOpen, DeviceStatus comOpen)
{
    auto d2xx = std::make_unique<FakeWay>("D2XX", d2xxOpen);
    auto com = std::make_unique<FakeWay>("COM7", comOpen);
    // The pointers must be taken before the moves below, which leave the unique_ptrs empty.
    FakeWay* d2xxWay = d2xx.get();
    FakeWay* comWay = com.get();
    std::vector<std::unique_ptr<SerialBackend>> list;
    list.push_back(std::move(d2xx));
    list.push_back(std::move(com));
    // The braces fill the aggregate in place, and the backend is built directly in its member from
    // the list.
    return std::unique_ptr<Ways>(new Ways { d2xxWay, comWay, FallbackBackend(std::move(list)) });
}

TEST(FallbackBackend, TheFirstWayThatOpensIsUsed)
{
    struct Row {
        const char* name;
        DeviceStatus d2xx;
        DeviceStatus com;
        DeviceStatus expected;
        const char* link;
        int comOpens;
    };
    // The last row gives the two ways different failures, so that returning the first status,
    // DeviceNotFound, instead of the last, DeviceNotOpened, would show. In the third row a failure
    // other than "not found" must also lead on to the next way.
    const Row rows[] = {
        { "D2XX opens: the COM port is not tried", DeviceOk, DeviceOk, DeviceOk, "D2XX", 0 },
        { "D2XX finds nothing: the COM port", DeviceNotFound, DeviceOk, DeviceOk, "COM7", 1 },
        { "D2XX open fails otherwise: the COM port", DeviceOtherError, DeviceOk, DeviceOk, "COM7", 1 },
        { "neither: the last way's status", DeviceNotFound, DeviceNotOpened, DeviceNotOpened, "", 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto ways = makeWays(row.d2xx, row.com);
        DeviceHandle handle = 0;
        EXPECT_EQ(ways->backend.openByDescription("Tarvik USB device", handle), row.expected);
        EXPECT_EQ(ways->backend.linkName(), row.link);
        EXPECT_EQ(ways->d2xx->opens, 1);
        EXPECT_EQ(ways->com->opens, row.comOpens);
        // With no way open the backend itself must refuse the handle. A fake that never opened has
        // `current` 0 and would answer DeviceOk to handle 0, so a call passed on by mistake would
        // make this check fail.
        if (row.expected != DeviceOk) {
            EXPECT_EQ(handle, 0u);
            uint32_t queued = 0;
            EXPECT_EQ(ways->backend.getQueueStatus(handle, queued), DeviceInvalidHandle);
        }
    }
}

TEST(FallbackBackend, CallsReachTheWayInUseWithItsOwnHandle)
{
    auto ways = makeWays(DeviceNotFound, DeviceOk);
    DeviceHandle first = 0;
    ASSERT_EQ(ways->backend.openByDescription("Tarvik USB device", first), DeviceOk);
    uint32_t queued = 0;
    EXPECT_EQ(ways->backend.getQueueStatus(first, queued), DeviceOk);
    EXPECT_EQ(queued, 7u);
    uint8_t bytes[5] = {};
    uint32_t moved = 0;
    EXPECT_EQ(ways->backend.write(first, bytes, 5, moved), DeviceOk);
    EXPECT_EQ(moved, 5u);
    // One entry each for getQueueStatus and write. The COM fake's first opening gave 101, so the
    // backend has translated the caller's handle, if it differs, back to the way's own.
    EXPECT_EQ(ways->com->namedHandles, (std::vector<DeviceHandle> { 101, 101 }));
    EXPECT_TRUE(ways->d2xx->namedHandles.empty());

    // Re-plugged, now under D2XX: the old handle is refused, the new one goes there.
    ways->d2xx->openStatus = DeviceOk;
    // Opening again starts from the first way, although the COM port was in use and would still
    // open. For the D2XX fake this is the second attempt, hence handle 102 below.
    DeviceHandle second = 0;
    ASSERT_EQ(ways->backend.openByDescription("Tarvik USB device", second), DeviceOk);
    EXPECT_NE(second, first);
    // The COM fake still accepts 101, so this refusal must come from the backend. The list checked
    // below shows that the old handle did not reach D2XX either.
    EXPECT_EQ(ways->backend.purge(first, PurgeRxBuffer), DeviceInvalidHandle);
    EXPECT_EQ(ways->backend.purge(second, PurgeRxBuffer), DeviceOk);
    EXPECT_EQ(ways->d2xx->namedHandles, (std::vector<DeviceHandle> { 102 }));
    EXPECT_EQ(ways->backend.linkName(), "D2XX");
}

// The simulated instrument behind a name, as a Windows way would be.
class NamedSimulator final : public SerialBackend {
public:
    // Each device call is passed on unchanged to the simulator backend; just the link name is this
    // class's own.
    NamedSimulator(SimulatedInstrument& instrument, Clock& clock)
        : m_simulator(instrument, clock)
    {
    }
    DeviceStatus openByDescription(const char* description, DeviceHandle& handle) override
    {
        return m_simulator.openByDescription(description, handle);
    }
    DeviceStatus setTimeouts(DeviceHandle h, uint32_t r, uint32_t w) override
    {
        return m_simulator.setTimeouts(h, r, w);
    }
    DeviceStatus setBaudRate(DeviceHandle h, uint32_t b) override { return m_simulator.setBaudRate(h, b); }
    DeviceStatus setDataCharacteristics(DeviceHandle h, uint8_t w, uint8_t s, uint8_t p) override
    {
        return m_simulator.setDataCharacteristics(h, w, s, p);
    }
    DeviceStatus setFlowControl(DeviceHandle h, uint16_t m, uint8_t on, uint8_t off) override
    {
        return m_simulator.setFlowControl(h, m, on, off);
    }
    DeviceStatus purge(DeviceHandle h, uint32_t m) override { return m_simulator.purge(h, m); }
    DeviceStatus getQueueStatus(DeviceHandle h, uint32_t& q) override { return m_simulator.getQueueStatus(h, q); }
    DeviceStatus write(DeviceHandle h, const uint8_t* d, uint32_t n, uint32_t& w) override
    {
        return m_simulator.write(h, d, n, w);
    }
    DeviceStatus read(DeviceHandle h, uint8_t* d, uint32_t n, uint32_t& r) override
    {
        return m_simulator.read(h, d, n, r);
    }
    // Constant, unlike in FakeWay, so it is there even before an opening.
    std::string linkName() const override { return "COM7"; }

private:
    SimulatorBackend m_simulator;
};

// Runs a whole measurement cycle over the fallback: the D2XX fake finds nothing, so the simulator
// behind it answers. A wait through the ManualClock's sleepUntil() moves the time forward instead
// of blocking.
TEST(FallbackBackend, TheStatusLineNamesTheWayInUse)
{
    test::ManualClock clock;
    SimulatedInstrument instrument;
    std::vector<std::unique_ptr<SerialBackend>> list;
    list.push_back(std::make_unique<FakeWay>("D2XX", DeviceNotFound));
    list.push_back(std::make_unique<NamedSimulator>(instrument, clock));
    FallbackBackend backend(std::move(list));
    DeviceTransport transport(backend);
    DeviceInfo info;
    StopTimeSeries series;
    test::RecordingView view { series };
    DeviceLinkTexts texts;
    test::FixedRandom random;
    NumberLocale locale;
    MeasurementCycle cycle(transport, info, view, texts, clock, random, locale);

    // The first step finds the instrument and already names the way; the two after it must bring
    // the link to Ready, without a measurement being started.
    cycle.pollStep();
    EXPECT_EQ(view.status, "Tarvik Device found...  [COM7]");
    cycle.pollStep();
    cycle.pollStep();
    ASSERT_EQ(cycle.linkState(), MeasurementCycle::LinkState::Ready);
    // Start and end are checked separately, which leaves the serial number between them open.
    EXPECT_TRUE(view.status.starts_with("Tarvik Device ready. / SN: "));
    EXPECT_TRUE(view.status.ends_with("  [COM7]")) << view.status;
}

} // namespace
} // namespace tarvik
