// tarvik-devsim: serves the simulated Tarvik instrument on a pseudo-terminal.
//
//   tarvik-devsim [--link PATH] [--mode frame|reply] [--delay-ms N] [--counts C1,C2,...]
//                 [--calibrated YYYY-MM-DD] [--firmware MAIN.SUB] [--seed N]
//                 [--silent-after-hello] [--byte-delay-ms N] [--flood] [--flood-junk KIND]
//                 [--vanish-mid-frame]
//
// The last five make a faulty instrument: it answers the hello and then nothing; it sends
// each byte N ms after the one before; it sends junk bytes without pause besides its replies,
// KIND being 0x55 (the default), 0xAA or random (--flood-junk implies --flood); it sends the
// first 3 bytes of its first measured value and hangs up 200 ms later.
//
// Prints the pseudo-terminal's path on a line of its own at start and after every re-plug;
// with --link, PATH is kept as a symbolic link to it. Commands on standard input, one a line,
// each answered with "ok" (or "error: ...") on standard output:
//   unplug            close the pseudo-terminal, as pulling the cable does
//   replug            open a new one (a new path; the link follows)
//   count C           the next measurement delivers the count C (0.8 us ticks)
//   junk N            N junk bytes before the next measured-value frame
//   split K MS        the next measured-value frame in two pieces, the rest MS ms after K bytes
//   badcheck          the next measured-value frame with a wrong check byte
//   noreply           no reply to the next request
//   mode frame|reply  values as frames of their own, or in the reply to the start command
//   quit
// SIGINT and SIGTERM end it too; the link is removed on the way out.

#include "PseudoTerminal.h"
#include "device/Clock.h"
#include "device/SimulatedInstrument.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

using devsim::PseudoTerminal;

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

int usage(const std::string& message)
{
    std::cerr << "tarvik-devsim: " << message << "\n"
              << "usage: tarvik-devsim [--link PATH] [--mode frame|reply] [--delay-ms N] [--counts C1,C2,...]\n"
                 "                     [--calibrated YYYY-MM-DD] [--firmware MAIN.SUB] [--seed N]\n"
                 "                     [--silent-after-hello] [--byte-delay-ms N] [--flood] [--flood-junk KIND]\n"
                 "                     [--vanish-mid-frame]\n";
    return 2;
}

std::optional<unsigned long> parseUnsigned(const std::string& text, unsigned long maximum)
{
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    const unsigned long value = std::stoul(text);
    if (value > maximum)
        return std::nullopt;
    return value;
}

class Simulator {
public:
    Simulator(InstrumentSetup setup, std::string link)
        : m_instrument(std::move(setup))
        , m_link(std::move(link))
    {
    }

    SimulatedInstrument& instrument() { return m_instrument; }
    Clock::TimePoint now() const { return m_clock.now(); }

    ~Simulator() { removeLink(); }

    bool plugIn()
    {
        if (const FileStatus opened = m_terminal.open(); !opened) {
            std::cerr << "tarvik-devsim: " << opened.error() << "\n";
            return false;
        }
        if (!m_link.empty() && !makeLink())
            return false;
        std::cout << m_terminal.slavePath() << std::endl;
        return true;
    }

    void unplug()
    {
        removeLink();
        m_terminal.close();
        m_instrument.powerOff();
        m_output.clear();
    }

    int run()
    {
        std::string commandLine;
        bool stdinOpen = true;
        while (!g_stop) {
            std::vector<pollfd> watched;
            if (m_terminal.isOpen())
                watched.push_back({ m_terminal.masterFd(), short(POLLIN | (m_output.empty() ? 0 : POLLOUT)), 0 });
            if (stdinOpen)
                watched.push_back({ STDIN_FILENO, POLLIN, 0 });
            int wait = 1000;
            for (const auto due : { m_instrument.nextDue(), m_instrument.vanishesAt() }) {
                if (!due)
                    continue;
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - m_clock.now()).count();
                // At least a millisecond: a flooding instrument is always due.
                wait = std::min(wait, static_cast<int>(std::clamp<long long>(left, 1, 1000)));
            }
            if (::poll(watched.data(), watched.size(), wait) < 0 && errno != EINTR)
                return 1;
            for (const pollfd& entry : watched) {
                if (entry.fd == STDIN_FILENO && (entry.revents & (POLLIN | POLLHUP)) != 0)
                    stdinOpen = readCommands(commandLine);
                else if (entry.fd == m_terminal.masterFd() && (entry.revents & POLLIN) != 0)
                    readRequests();
            }
            if (m_terminal.isOpen()) {
                const auto due = m_instrument.takeDue(m_clock.now());
                m_output.insert(m_output.end(), due.begin(), due.end());
                flushOutput();
                if (const auto vanish = m_instrument.vanishesAt(); vanish && m_clock.now() >= *vanish)
                    unplug();
            }
        }
        return 0;
    }

private:
    bool makeLink()
    {
        struct stat existing { };
        if (::lstat(m_link.c_str(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode)) {
                std::cerr << "tarvik-devsim: " << m_link << " exists and is not a symbolic link\n";
                return false;
            }
            ::unlink(m_link.c_str());
        }
        if (::symlink(m_terminal.slavePath().c_str(), m_link.c_str()) != 0) {
            std::cerr << "tarvik-devsim: cannot link " << m_link << ": " << std::strerror(errno) << "\n";
            return false;
        }
        return true;
    }

    void removeLink()
    {
        struct stat existing { };
        if (!m_link.empty() && ::lstat(m_link.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode))
            ::unlink(m_link.c_str());
    }

    void readRequests()
    {
        uint8_t buffer[4096];
        const ssize_t n = ::read(m_terminal.masterFd(), buffer, sizeof buffer);
        if (n > 0)
            m_instrument.receive(buffer, static_cast<size_t>(n), m_clock.now());
    }

    void flushOutput()
    {
        while (!m_output.empty()) {
            const ssize_t n = ::write(m_terminal.masterFd(), m_output.data(), m_output.size());
            if (n <= 0)
                return; // full: the rest goes when the program reads
            m_output.erase(m_output.begin(), m_output.begin() + n);
        }
    }

    // False at the end of input.
    bool readCommands(std::string& pending)
    {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const std::string error = execute(line);
            std::cout << (error.empty() ? "ok" : "error: " + error) << std::endl;
        }
        if (pending.size() > 4096)
            pending.clear();
        return true;
    }

    std::string execute(const std::string& line)
    {
        std::istringstream words(line);
        std::string command, first, second;
        words >> command >> first >> second;
        if (command == "quit") {
            g_stop = 1;
        } else if (command == "unplug") {
            unplug();
        } else if (command == "replug") {
            if (!m_terminal.isOpen() && !plugIn())
                return "cannot open a pseudo-terminal";
        } else if (command == "count") {
            const auto count = parseUnsigned(first, 0xFFFFFF);
            if (!count)
                return "count: a number from 0 to 16777215 expected";
            m_instrument.queueCount(static_cast<uint32_t>(*count));
        } else if (command == "junk") {
            const auto n = parseUnsigned(first, 4096);
            if (!n)
                return "junk: a number of bytes expected";
            std::vector<uint8_t> junk(*n);
            for (size_t i = 0; i < junk.size(); ++i)
                junk[i] = static_cast<uint8_t>(0x11 * (i + 1));
            m_instrument.setNextValueJunk(std::move(junk));
        } else if (command == "split") {
            const auto at = parseUnsigned(first, 5);
            const auto ms = parseUnsigned(second, 60000);
            if (!at || !ms)
                return "split: a byte position 0..5 and a delay in ms expected";
            m_instrument.setNextValueSplit(*at, std::chrono::milliseconds(*ms));
        } else if (command == "badcheck") {
            m_instrument.corruptNextValueFrame();
        } else if (command == "noreply") {
            m_instrument.setReplyFault(m_instrument.requestsReceived(), FrameFault::NoReply);
        } else if (command == "mode" && (first == "frame" || first == "reply")) {
            m_instrument.setup().valueInStartReply = first == "reply";
        } else {
            return "unknown command: " + line;
        }
        return {};
    }

    SystemClock m_clock;
    SimulatedInstrument m_instrument;
    std::string m_link;
    PseudoTerminal m_terminal;
    std::vector<uint8_t> m_output;
};

} // namespace
} // namespace tarvik

using namespace tarvik;

int main(int argc, char** argv)
{
    SystemClock clock;
    InstrumentSetup setup = recentlyCalibratedInstrument(clock.localNow());
    std::string link;
    bool silentAfterHello = false;
    bool flood = false;
    FloodJunk floodJunk = FloodJunk::Repeated55;
    bool vanishMidFrame = false;
    std::chrono::milliseconds byteDelay { 0 };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--silent-after-hello") {
            silentAfterHello = true;
            continue;
        }
        if (option == "--flood") {
            flood = true;
            continue;
        }
        if (option == "--vanish-mid-frame") {
            vanishMidFrame = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage("option " + option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--link") {
            link = value;
        } else if (option == "--mode" && (value == "frame" || value == "reply")) {
            setup.valueInStartReply = value == "reply";
        } else if (option == "--delay-ms") {
            const auto ms = parseUnsigned(value, 600000);
            if (!ms)
                return usage("--delay-ms: a number of milliseconds expected");
            setup.releaseDelay = std::chrono::milliseconds(*ms);
        } else if (option == "--byte-delay-ms") {
            const auto ms = parseUnsigned(value, 10000);
            if (!ms)
                return usage("--byte-delay-ms: a number of milliseconds expected");
            byteDelay = std::chrono::milliseconds(*ms);
        } else if (option == "--flood-junk") {
            if (value == "0x55")
                floodJunk = FloodJunk::Repeated55;
            else if (value == "0xAA" || value == "0xaa")
                floodJunk = FloodJunk::RepeatedAA;
            else if (value == "random")
                floodJunk = FloodJunk::Random;
            else
                return usage("--flood-junk: 0x55, 0xAA or random expected");
            flood = true;
        } else if (option == "--counts") {
            std::istringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                const auto count = parseUnsigned(item, 0xFFFFFF);
                if (!count)
                    return usage("--counts: numbers from 0 to 16777215 expected");
                setup.counts.push_back(static_cast<uint32_t>(*count));
            }
        } else if (option == "--calibrated") {
            int year = 0, month = 0, day = 0;
            if (std::sscanf(value.c_str(), "%d-%d-%d", &year, &month, &day) != 3 || year < 0 || year > 65535
                || month < 0 || month > 255 || day < 0 || day > 255)
                return usage("--calibrated: YYYY-MM-DD expected");
            setup.calibrationYear = year;
            setup.calibrationMonth = month;
            setup.calibrationDay = day;
        } else if (option == "--firmware") {
            unsigned main = 0, sub = 0;
            if (std::sscanf(value.c_str(), "%u.%u", &main, &sub) != 2 || main > 255 || sub > 255)
                return usage("--firmware: MAIN.SUB expected");
            setup.firmwareMain = static_cast<uint8_t>(main);
            setup.firmwareSub = static_cast<uint8_t>(sub);
        } else if (option == "--seed") {
            const auto seed = parseUnsigned(value, 0xFFFFFFFF);
            if (!seed)
                return usage("--seed: a number expected");
            setup.seed = static_cast<uint32_t>(*seed);
        } else {
            return usage("unknown option " + option);
        }
    }

    struct sigaction action { };
    action.sa_handler = onSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // Started in the background of a shell: reading the terminal then fails instead of
    // stopping the simulator, and commands are simply not taken.
    ::signal(SIGTTIN, SIG_IGN);

    Simulator simulator(std::move(setup), link);
    if (silentAfterHello)
        simulator.instrument().setSilentFrom(1);
    simulator.instrument().setByteInterval(byteDelay);
    if (flood)
        simulator.instrument().startFlood(simulator.now(), floodJunk);
    if (vanishMidFrame)
        simulator.instrument().vanishMidNextValue(std::chrono::milliseconds(200));
    if (!simulator.plugIn())
        return 1;
    return simulator.run();
}
