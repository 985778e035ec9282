// The program's own time per exchange with the instrument. The simulated instrument answers at
// once, either in the same process (SimulatorBackend) or on the master side of a
// pseudo-terminal served from a second thread, so that the tty backend's system calls are
// included. CPU time is the program's thread only; real time includes the other side.
// Baseline: the bare pseudo-terminal round trip of a 5-byte request and a 6-byte reply.

#include "device/Clock.h"
#include "device/DeviceFrames.h"
#include "device/DeviceInitialisation.h"
#include "device/DeviceProtocol.h"
#include "device/MeasuredValueReader.h"
#include "device/SimulatorBackend.h"
#include "device/TtyBackend.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace tarvik;

// A pseudo-terminal with both ends held open: the master plays the instrument, the slave is the
// program's line. While this slave stays open, closing another descriptor on the same path causes
// no hang-up on the master.
struct Pty {
    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        // ptsname returns storage that it reuses, so the name is copied into a string.
        path = ::ptsname(master);
        slave = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        // Raw mode switches off echo, line buffering and carriage return translation. Without it,
        // binary frames could be altered or held back until a line end, and replies would be
        // echoed to the master like new requests.
        termios settings {};
        ::tcgetattr(slave, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    ~Pty()
    {
        ::close(slave);
        ::close(master);
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

// Returns once exactly n bytes have arrived. A terminal may hand over a frame in pieces: if a
// 6-byte reply comes as 4 and 2, got goes 0, 4, 6 and the second read asks for the last 2 only.
void readExactly(int fd, uint8_t* data, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, data + got, n - got);
        if (r > 0)
            got += static_cast<size_t>(r);
    }
}

// A second thread that answers every request on the master side at once.
class Responder {
public:
    explicit Responder(int master)
        : m_master(master)
        , m_thread([this] { run(); })
    {
    }
    ~Responder()
    {
        // The flag has to be set before the join, or run() would never leave its loop. An idle
        // thread sees it within about 10 ms, when its poll times out.
        m_stop = true;
        m_thread.join();
    }

private:
    void run()
    {
        SystemClock clock;
        uint8_t buffer[256];
        while (!m_stop) {
            pollfd watch { m_master, POLLIN, 0 };
            // 0 is a timeout and a negative result an error; both lead back to the check of
            // m_stop.
            if (::poll(&watch, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            m_instrument.receive(buffer, static_cast<size_t>(n), clock.now());
            const auto reply = m_instrument.takeDue(clock.now());
            if (!reply.empty() && ::write(m_master, reply.data(), reply.size()) < 0)
                return;
        }
    }

    int m_master;
    SimulatedInstrument m_instrument;
    std::atomic<bool> m_stop { false };
    // Declared last because the thread starts during construction and uses m_instrument and
    // m_stop; members are built in the order of declaration, so both exist by then.
    std::thread m_thread;
};

class NoView final : public DeviceLinkView {
public:
    void showBeacon(int) override { }
    void showStatusText(const std::string&) override { }
    void setStartButtonEnabled(bool) override { }
    void setMeasurementControlsEnabled(bool) override { }
    void showDeviceInformation(const std::vector<std::string>&) override { }
    void showWarning(const std::string&) override { }
    void releaseByDistanceCleared() override { }
    void valueMeasured(double) override { }
};

void BM_Baseline_PtyRoundTrip(benchmark::State& state)
{
    Pty pty;
    const auto request = requestFrame(CommandReadRegister, RegisterFirmwareMain, 0);
    const auto reply = replyFrame(CommandReadRegister, RegisterFirmwareMain, 5, 0);
    uint8_t buffer[8];
    for (auto _ : state) {
        benchmark::DoNotOptimize(::write(pty.slave, request.data(), request.size()));
        readExactly(pty.master, buffer, request.size());
        benchmark::DoNotOptimize(::write(pty.master, reply.data(), reply.size()));
        readExactly(pty.slave, buffer, reply.size());
    }
}
BENCHMARK(BM_Baseline_PtyRoundTrip)->UseRealTime();

void BM_SendCommand_InProcessSimulator(benchmark::State& state)
{
    SystemClock clock;
    SimulatedInstrument instrument;
    SimulatorBackend backend(instrument, clock);
    DeviceTransport transport(backend);
    transport.openAndConfigure();
    DeviceProtocol protocol(transport);
    for (auto _ : state) {
        if (!protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0))
            state.SkipWithError("exchange failed");
    }
}
BENCHMARK(BM_SendCommand_InProcessSimulator);

// The tty backend opened on a pseudo-terminal whose other end answers like the instrument.
struct PtyLink {
    // Runs after the members below are built, so the responder's thread has been started when the
    // port is opened and configured.
    PtyLink() { transport.openAndConfigure(); }
    Pty pty;
    // Members are destroyed in reverse order, so this thread is joined while the master descriptor
    // in pty is still open.
    Responder responder { pty.master };
    TtyBackend backend { pty.path };
    DeviceTransport transport { backend };
    DeviceProtocol protocol { transport };
};

void BM_SendCommand_TtyBackendOverPty(benchmark::State& state)
{
    PtyLink link;
    DeviceProtocol& protocol = link.protocol;
    for (auto _ : state) {
        if (!protocol.sendCommand(CommandReadRegister, RegisterFirmwareMain, 0))
            state.SkipWithError("exchange failed");
    }
}
BENCHMARK(BM_SendCommand_TtyBackendOverPty)->UseRealTime();

void BM_Initialisation_TtyBackendOverPty(benchmark::State& state)
{
    PtyLink link;
    DeviceProtocol& protocol = link.protocol;
    SystemRandomSource random;
    NoView view;
    for (auto _ : state) {
        // Fresh for each run, so that nothing filled in by the previous initialisation is carried
        // over.
        DeviceInfo info;
        if (initialiseDevice(protocol, info, random, view, SystemClock().localNow()).result
            != InitialisationOutcome::Ready)
            state.SkipWithError("initialisation failed");
    }
}
BENCHMARK(BM_Initialisation_TtyBackendOverPty)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FrameReader_1000Frames(benchmark::State& state)
{
    std::vector<uint8_t> stream;
    for (uint32_t i = 0; i < 1000; ++i) {
        // The values run from 0 to 999 * 977 = 976,023, so the stream is not one frame repeated.
        const auto frame = measuredValueFrame(i * 977);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (auto _ : state) {
        // A new reader for each pass, so no state is left from the pass before; the whole stream
        // goes in with one call.
        MeasuredValueReader reader;
        benchmark::DoNotOptimize(reader.feed(stream.data(), stream.size()));
    }
}
BENCHMARK(BM_FrameReader_1000Frames);

} // namespace

BENCHMARK_MAIN();
