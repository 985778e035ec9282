// SIGTERM through a self-pipe: the handler writes one byte, a QSocketNotifier on the other end
// emits terminationRequested on the window thread.

#include "ui/TerminationRequests.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tarvik {

namespace {

// At file scope because a signal handler receives no object, so one instance at a time can be
// served.
int g_writeEnd = -1;

extern "C" void onTerminationSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    // The result can be ignored: when a full pipe refuses the byte, earlier ones are still waiting
    // to wake the notifier.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

struct TerminationRequests::Platform {
    std::array<int, 2> pipe { -1, -1 };
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous { };
};

TerminationRequests::TerminationRequests(QObject* parent)
    : QObject(parent)
    , m_platform(std::make_unique<Platform>())
{
    Platform& p = *m_platform;
    if (::pipe2(p.pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handler is installed, so the handler finds an open descriptor.
    g_writeEnd = p.pipe[1];
    p.notifier = std::make_unique<QSocketNotifier>(p.pipe[0], QSocketNotifier::Read);
    connect(p.notifier.get(), &QSocketNotifier::activated, this, [this] {
        std::array<char, 16> drained {};
        // The non-blocking read ends the loop once the pipe is empty; several signals may thus
        // give one emission.
        while (::read(m_platform->pipe[0], drained.data(), drained.size()) > 0) { }
        emit terminationRequested();
    });
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &p.previous);
}

TerminationRequests::~TerminationRequests()
{
    Platform& p = *m_platform;
    // No pipe means the constructor returned before installing the handler.
    if (p.pipe[0] < 0)
        return;
    ::sigaction(SIGTERM, &p.previous, nullptr);
    g_writeEnd = -1;
    p.notifier.reset();
    ::close(p.pipe[0]);
    ::close(p.pipe[1]);
}

} // namespace tarvik
