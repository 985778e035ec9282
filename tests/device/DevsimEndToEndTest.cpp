// The real tty backend against tarvik-devsim on a pseudo-terminal: the whole measurement
// cycle, a value split behind junk bytes, and an unplug (the simulator ends) with a re-plug.
// Every wait is bounded.

#include "DeviceTestSupport.h"
#include "PollCycle.h"
#include "device/CountConversion.h"
#include "device/MeasurementCycle.h"
#include "device/TtyBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program; passing it to posix_spawn gives the
// simulator the test's own environment.
extern char** environ;

namespace tarvik {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Owns one simulator process, reached through two pipes: commands go to its standard input, its
// lines come from its standard output. stop() returns the object to its initial state, so start()
// may follow it on the same object; calling start() while a process runs would overwrite the only
// record of its pid and descriptors.
class Devsim {
public:
    ~Devsim() { stop(); }

    bool start(const std::vector<std::string>& arguments)
    {
        int input[2];
        int output[2];
        // The parent's pipe ends must not leak into the child. adddup2 below makes the two copies
        // the child needs, and those copies stay open across the exec.
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<std::string> words = { TARVIK_DEVSIM };
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        // The argument array must end in a null pointer. Its other entries point into `words`,
        // which therefore must not change or go away before the spawn.
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, TARVIK_DEVSIM, &actions, nullptr, argv.data(), environ);
        // Closing the child's ends here leaves the child with the sole write end of its output, so
        // read() reports end of file once it has ended.
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
        return spawned == 0;
    }

    // One line of its output, waiting at most the time given.
    std::optional<std::string> readLine(std::chrono::milliseconds limit)
    {
        // One deadline for the whole line: pieces that arrive without a newline don't extend the
        // wait.
        const auto deadline = SteadyClock::now() + limit;
        while (true) {
            // The buffer is searched before any wait, because one read may bring several lines.
            // After a chunk "path\nok\n" this call returns "path" and the next returns "ok"
            // without polling.
            if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left <= 0ms)
                return std::nullopt;
            pollfd watch { m_output, POLLIN, 0 };
            // A timeout or an interrupted poll goes round again, and the check of the time left
            // ends the loop.
            if (::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char chunk[256];
            const ssize_t n = ::read(m_output, chunk, sizeof chunk);
            // Zero bytes mean the simulator has closed its output, so no newline can follow and
            // waiting longer is pointless.
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Sends a command and waits for its "ok"; lines before it are kept in `printed`.
    bool command(const std::string& line, std::vector<std::string>* printed = nullptr)
    {
        const std::string text = line + "\n";
        if (::write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return false;
        // The two seconds apply to each line, so a command that prints several lines may take
        // longer in all.
        while (const auto reply = readLine(2000ms)) {
            if (*reply == "ok")
                return true;
            // A caller that passes no vector expects a bare "ok"; another line then counts as a
            // failure.
            if (printed == nullptr)
                return false;
            printed->push_back(*reply);
        }
        return false;
    }

    // SIGTERM, then SIGKILL if it has not ended within two seconds.
    void stop()
    {
        // The check lets the destructor follow an explicit stop(), and it matters for kill() too:
        // pid 0 would signal the test's own process group.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            const auto deadline = SteadyClock::now() + 2s;
            int status = 0;
            // Zero means the child is still running. Its pid means it has ended and been reaped,
            // so no zombie is left behind.
            while (::waitpid(m_pid, &status, WNOHANG) == 0) {
                if (SteadyClock::now() > deadline) {
                    ::kill(m_pid, SIGKILL);
                    ::waitpid(m_pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(10ms);
            }
            m_pid = 0;
        }
        for (int* fd : { &m_input, &m_output }) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        // Unread output of the old process would otherwise be taken for the path that the next one
        // prints first.
        m_buffer.clear();
    }

private:
    pid_t m_pid = 0;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};

class DevsimEndToEnd : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time from sharing a
    // link.
    DevsimEndToEnd()
        : link((std::filesystem::temp_directory_path() / ("tarvik-devsim-" + std::to_string(::getpid()))).string())
    {
    }

    void startSimulator()
    {
        ASSERT_TRUE(devsim.start({ "--link", link, "--delay-ms", "100", "--counts", "125000,250000,375000,500000" }));
        const auto path = devsim.readLine(5000ms);
        ASSERT_TRUE(path);
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), *path);
    }

    bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        return test::pollCycleUntil(cycle, done, limit);
    }

    // The count is the total in the series, not the number of new values: measure(3) starts one
    // measurement and waits until three values are there in all.
    bool measure(size_t expectedCount)
    {
        cycle.startMeasurement(view.start());
        return pollUntil([&] { return series.count() == expectedCount; }, 5000ms);
    }

    bool ready() const { return cycle.linkState() == MeasurementCycle::LinkState::Ready; }

    // Members are built in this order and destroyed in reverse. The link comes before the backend
    // that is given it, the series before the view that appends to it, and the cycle last because
    // it takes references to the others.
    std::string link;
    Devsim devsim;
    TtyBackend backend { link };
    DeviceTransport transport { backend };
    SystemClock clock;
    SystemRandomSource random;
    DeviceInfo info;
    StopTimeSeries series;
    test::RecordingView view { series };
    DeviceLinkTexts texts;
    NumberLocale locale;
    MeasurementCycle cycle { transport, info, view, texts, clock, random, locale };
};

TEST_F(DevsimEndToEnd, MeasuresUnplugsAndComesBack)
{
    startSimulator();
    ASSERT_TRUE(pollUntil([&] { return ready(); }, 5000ms));
    EXPECT_EQ(info.serialNumber, "01A2003F100BFF");
    EXPECT_EQ(info.standstillSpeed, 781);
    EXPECT_TRUE(info.calibrated);
    EXPECT_EQ(view.deviceLines.size(), 5u);
    EXPECT_TRUE(view.warnings.empty());

    ASSERT_TRUE(measure(1));
    // Both commands are acknowledged before the second measurement starts, and each of the next
    // two must still add exactly one value.
    ASSERT_TRUE(devsim.command("junk 4"));
    ASSERT_TRUE(devsim.command("split 3 300"));
    ASSERT_TRUE(measure(2));
    ASSERT_TRUE(measure(3));
    // The same conversion function gives the expected values, so the doubles can be compared
    // exactly.
    const std::vector<double> expected = { countToMilliseconds(125000, 100021, 100000),
        countToMilliseconds(250000, 100021, 100000), countToMilliseconds(375000, 100021, 100000) };
    EXPECT_EQ(std::vector<double>(series.values().begin(), series.values().end()), expected);
    EXPECT_EQ(view.beacon, 1);

    // Unplug: the simulator ends and its pseudo-terminal hangs up.
    devsim.stop();
    ASSERT_TRUE(pollUntil([&] { return view.status == "No Tarvik device found!"; }, 3000ms));
    EXPECT_EQ(view.beacon, 0);
    EXPECT_FALSE(view.startEnabled);
    EXPECT_FALSE(info.connected);

    // Re-plug: a new pseudo-terminal behind the same link is found and initialised.
    startSimulator();
    ASSERT_TRUE(pollUntil([&] { return ready() && view.startEnabled; }, 5000ms));
    ASSERT_TRUE(measure(4));
    // The new process begins its list of counts again, so the fourth value equals the first, from
    // 125000, and not the one from 500000.
    EXPECT_EQ(series.at(3), countToMilliseconds(125000, 100021, 100000));
    EXPECT_EQ(series.count(), 4u);

    // The simulator's own unplug and re-plug: a new pseudo-terminal behind the same link.
    ASSERT_TRUE(devsim.command("unplug"));
    ASSERT_TRUE(pollUntil([&] { return cycle.linkState() == MeasurementCycle::LinkState::NoDevice; }, 3000ms));
    std::vector<std::string> printed;
    // Here the simulator process kept running, so its pipes still take commands. The line it
    // prints before "ok" is the path of the new pseudo-terminal, which the link must now name.
    ASSERT_TRUE(devsim.command("replug", &printed));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), printed.front());
    ASSERT_TRUE(pollUntil([&] { return ready() && view.startEnabled; }, 5000ms));
    ASSERT_TRUE(measure(5));
    EXPECT_EQ(series.count(), 5u);
}

} // namespace
} // namespace tarvik
