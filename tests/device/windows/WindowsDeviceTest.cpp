// The Windows ways to the instrument, under Wine: the COM port backend and the D2XX backend
// (through the test library ftd2xx.dll beside this program, which passes every call on to a
// COM port), their failures and the fall-through from D2XX to the COM port.
//
// With --com=COMn the instrument is the Linux tarvik-devsim behind that port
// (WINEPREFIX/dosdevices/comN links to its pseudo-terminal; tools/windows/device-tests.sh sets
// it up, started with --delay-ms 100 --counts 125000,250000,375000,500000). Its commands are
// appended to the file --devsim-commands names, its answers read from --devsim-output. Without
// them the tests that need the instrument are skipped.

#include "../DeviceTestSupport.h"
#include "../PollCycle.h"
#include "device/ComPortBackend.h"
#include "device/CountConversion.h"
#include "device/D2xxBackend.h"
#include "device/DeviceBackendFactory.h"
#include "device/FallbackBackend.h"
#include "device/MeasurementCycle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace tarvik {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

struct Options {
    std::string com;
    std::string devsimCommands;
    std::string devsimOutput;
};
Options g_options;

// The folder of this program, where the test libraries lie in folders of their own.
std::wstring testLibrary(const wchar_t* folder)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L"\\/") + 1) + folder + L"\\ftd2xx.dll";
}

void setFakeLibraryPort(const std::string& port)
{
    SetEnvironmentVariableA("TARVIK_FAKE_D2XX_PORT", port.empty() ? nullptr : port.c_str());
}

// tarvik-devsim's command channel: lines appended to a file it reads, "ok" lines in a file it writes.
class DevsimControl {
public:
    bool command(const std::string& line)
    {
        const size_t before = answers();
        {
            std::ofstream out(g_options.devsimCommands, std::ios::app | std::ios::binary);
            out << line << "\n";
            if (!out.flush())
                return false;
        }
        const auto deadline = SteadyClock::now() + 5s;
        while (SteadyClock::now() < deadline) {
            if (answers() > before)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    static size_t answers()
    {
        std::ifstream in(g_options.devsimOutput, std::ios::binary);
        size_t count = 0;
        for (std::string line; std::getline(in, line);)
            count += line == "ok" || line == "ok\r";
        return count;
    }
};

// The measurement cycle as the window runs it, over the backend given, on the system clock.
class Cycle {
public:
    explicit Cycle(SerialBackend& backend)
        : transport(backend)
    {
    }

    bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        return test::pollCycleUntil(cycle, done, limit);
    }
    bool ready() const { return cycle.linkState() == MeasurementCycle::LinkState::Ready; }
    bool connect()
    {
        return pollUntil([&] { return ready() && view.startEnabled; }, 8000ms);
    }
    bool measure(size_t expectedCount)
    {
        cycle.startMeasurement(view.start());
        return pollUntil([&] { return series.count() == expectedCount; }, 5000ms);
    }

    DeviceTransport transport;
    SystemClock clock;
    SystemRandomSource random;
    DeviceInfo info;
    StopTimeSeries series;
    test::RecordingView view { series };
    DeviceLinkTexts texts;
    NumberLocale locale;
    MeasurementCycle cycle { transport, info, view, texts, clock, random, locale };
};

double calibrated(uint32_t count)
{
    // The simulated instrument's calibration factors.
    return countToMilliseconds(count, 100021, 100000);
}

#define NEEDS_INSTRUMENT()                                                                                             \
    if (g_options.com.empty())                                                                                         \
    GTEST_SKIP() << "no --com: tarvik-devsim is not running (tools/windows/device-tests.sh runs it)"

// ---------------------------------------------------------------------------------------------
// Without the instrument

TEST(D2xxBackend, LibraryThatCannotBeUsedFailsTheOpenWithItsReason)
{
    struct Row {
        const wchar_t* library;
        const char* failure;
    };
    setFakeLibraryPort("");
    const Row rows[] = {
        { L"ftd2xx-missing", "ftd2xx.dll is not installed" }, { L"ftd2xx-incomplete", "ftd2xx.dll lacks FT_Purge" },
        { L"ftd2xx", "FT_OpenEx answered 2" }, // the test library finds no port
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.failure);
        D2xxBackend backend(testLibrary(row.library));
        DeviceHandle handle = 0;
        EXPECT_NE(backend.openByDescription("Tarvik USB device", handle), DeviceOk);
        EXPECT_EQ(handle, 0u);
        EXPECT_EQ(backend.lastFailure(), row.failure);
        EXPECT_EQ(backend.linkName(), "");
        uint32_t queued = 0;
        EXPECT_EQ(backend.getQueueStatus(handle, queued), DeviceInvalidHandle);
    }
}

TEST(ComPortBackend, OpensOnlyComPorts)
{
    for (const char* word : { "C:\\Windows\\win.ini", "NUL", "\\\\.\\pipe\\tarvik", "COM0", "COM257" }) {
        SCOPED_TRACE(word);
        ComPortBackend backend(word);
        DeviceHandle handle = 0;
        EXPECT_EQ(backend.openByDescription("Tarvik USB device", handle), DeviceNotFound);
        EXPECT_EQ(handle, 0u);
    }
    // A port that is not there.
    ComPortBackend absent("COM199");
    DeviceHandle handle = 0;
    EXPECT_EQ(absent.openByDescription("Tarvik USB device", handle), DeviceNotFound);
}

TEST(ComPortBackend, SearchUsesTheListedPorts)
{
    int listed = 0;
    ComPortBackend backend({}, [&] {
        ++listed;
        return std::vector<ComPortEntry> { { "Tarvik USB device", "USB Serial Port (COM198)", "COM198" } };
    });
    DeviceHandle handle = 0;
    // The listed port is not there under Wine: nothing opens, but it was looked for.
    EXPECT_EQ(backend.openByDescription("Tarvik USB device", handle), DeviceNotFound);
    EXPECT_EQ(listed, 1);
}

TEST(SystemBackend, WithoutInstrumentNothingIsFoundQuickly)
{
    // D2XX (no library in the system folder under Wine), then SetupAPI's ports.
    const auto backend = makeSerialPortBackend("");
    DeviceHandle handle = 0;
    const auto started = SteadyClock::now();
    EXPECT_NE(backend->openByDescription("Tarvik USB device", handle), DeviceOk);
    EXPECT_LT(SteadyClock::now() - started, 2s);
    EXPECT_EQ(backend->linkName(), "");
}

// ---------------------------------------------------------------------------------------------
// Against tarvik-devsim

TEST(ComPortAgainstDevsim, MeasurementCycleUnplugAndReplug)
{
    NEEDS_INSTRUMENT();
    ComPortBackend backend(g_options.com);
    Cycle link(backend);
    ASSERT_TRUE(link.connect());
    EXPECT_EQ(link.info.serialNumber, "01A2003F100BFF");
    EXPECT_EQ(link.info.standstillSpeed, 781);
    EXPECT_TRUE(link.info.calibrated);
    EXPECT_EQ(link.view.deviceLines.size(), 5u);
    EXPECT_TRUE(link.view.status.ends_with("  [" + g_options.com + "]")) << link.view.status;

    DevsimControl devsim;
    ASSERT_TRUE(link.measure(1));
    ASSERT_TRUE(devsim.command("junk 4"));
    ASSERT_TRUE(devsim.command("split 3 300"));
    ASSERT_TRUE(link.measure(2));
    ASSERT_TRUE(link.measure(3));
    const std::vector<double> expected = { calibrated(125000), calibrated(250000), calibrated(375000) };
    EXPECT_EQ(std::vector<double>(link.series.values().begin(), link.series.values().end()), expected);

    // Unplug: the pseudo-terminal closes and the port's link goes.
    ASSERT_TRUE(devsim.command("unplug"));
    ASSERT_TRUE(link.pollUntil([&] { return link.view.status == "No Tarvik device found!"; }, 4000ms))
        << link.view.status;
    EXPECT_FALSE(link.view.startEnabled);
    EXPECT_FALSE(link.info.connected);
    EXPECT_EQ(backend.linkName(), "");

    // Re-plug: found again behind the same port, initialised afresh.
    ASSERT_TRUE(devsim.command("replug"));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.measure(4));
    EXPECT_EQ(link.series.at(3), calibrated(500000));
}

TEST(ComPortAgainstDevsim, ReadTimeOutsHoldTheirBound)
{
    NEEDS_INSTRUMENT();
    ComPortBackend backend(g_options.com);
    DeviceTransport transport(backend);
    ASSERT_TRUE(transport.openAndConfigure());
    transport.purgeRx();

    // Nothing was asked: a read of a frame waits its 300 ms and returns nothing.
    auto started = SteadyClock::now();
    EXPECT_EQ(transport.read(6), 0u);
    const auto fullWait = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
    EXPECT_GE(fullWait, 280ms);
    EXPECT_LT(fullWait, 600ms);

    // A deadline 100 ms away shortens the wait; once it has passed nothing waits.
    SystemClock clock;
    transport.setDeadline(clock, clock.now() + 100ms);
    started = SteadyClock::now();
    EXPECT_EQ(transport.read(6), 0u);
    const auto shortened = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
    EXPECT_LT(shortened, 300ms);
    std::this_thread::sleep_for(100ms);
    started = SteadyClock::now();
    EXPECT_EQ(transport.read(6), 0u);
    const auto afterDeadline = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
    EXPECT_LT(afterDeadline, 50ms);
    std::printf("COM read time-outs under this system: 300 ms set -> %lld ms; 100 ms left -> %lld ms; "
                "deadline passed -> %lld ms\n",
        static_cast<long long>(fullWait.count()), static_cast<long long>(shortened.count()),
        static_cast<long long>(afterDeadline.count()));
}

TEST(D2xxAgainstDevsim, MeasurementCycleThroughTheLibrary)
{
    NEEDS_INSTRUMENT();
    setFakeLibraryPort(g_options.com);
    D2xxBackend backend(testLibrary(L"ftd2xx"));
    Cycle link(backend);
    ASSERT_TRUE(link.connect()) << backend.lastFailure();
    EXPECT_EQ(link.info.serialNumber, "01A2003F100BFF");
    EXPECT_EQ(backend.linkName(), "D2XX");
    EXPECT_TRUE(link.view.status.ends_with("  [D2XX]")) << link.view.status;
    ASSERT_TRUE(link.measure(1));
    // The counts go on where the COM port test left them.
    EXPECT_GT(link.series.at(0), 0.0);

    // A read time-out through the library.
    link.transport.purgeRx();
    const auto started = SteadyClock::now();
    EXPECT_EQ(link.transport.read(6), 0u);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
    EXPECT_GE(waited, 280ms);
    EXPECT_LT(waited, 600ms);
    std::printf("D2XX read time-out: 300 ms set -> %lld ms\n", static_cast<long long>(waited.count()));

    // A second open closes the first handle (FT_Close): the port would refuse a second user.
    DeviceHandle again = 0;
    EXPECT_EQ(backend.openByDescription("Tarvik USB device", again), DeviceOk) << backend.lastFailure();
    setFakeLibraryPort("");
}

TEST(D2xxAgainstDevsim, EachLibraryFailureFallsThroughToTheComPort)
{
    NEEDS_INSTRUMENT();
    struct Row {
        const wchar_t* library;
        const char* port; // what the test library opens
        const char* link;
    };
    const Row rows[] = {
        { L"ftd2xx-missing", "", nullptr },    // no library: the COM port
        { L"ftd2xx-incomplete", "", nullptr }, // a function missing: the COM port
        { L"ftd2xx", "", nullptr },            // FT_OpenEx fails: the COM port
        { L"ftd2xx", "COM", "D2XX" },          // the library reaches the instrument
    };
    for (const Row& row : rows) {
        const std::string port = std::string(row.port) == "COM" ? g_options.com : row.port;
        const std::string link = row.link ? row.link : g_options.com;
        SCOPED_TRACE(link);
        setFakeLibraryPort(port);
        std::vector<std::unique_ptr<SerialBackend>> ways;
        ways.push_back(std::make_unique<D2xxBackend>(testLibrary(row.library)));
        ways.push_back(std::make_unique<ComPortBackend>(g_options.com));
        FallbackBackend backend(std::move(ways));
        Cycle cycle(backend);
        ASSERT_TRUE(cycle.connect());
        EXPECT_EQ(backend.linkName(), link);
        EXPECT_TRUE(cycle.view.status.ends_with("  [" + link + "]")) << cycle.view.status;
    }
    setFakeLibraryPort("");
}

} // namespace
} // namespace tarvik

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* option) -> const char* {
            const std::string prefix = std::string(option) + "=";
            return argument.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
        };
        if (const char* v = value("--com"))
            tarvik::g_options.com = v;
        else if (const char* v = value("--devsim-commands"))
            tarvik::g_options.devsimCommands = v;
        else if (const char* v = value("--devsim-output"))
            tarvik::g_options.devsimOutput = v;
        else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
