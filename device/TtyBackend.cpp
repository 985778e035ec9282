/*
 * Carries out the backend calls as termios, poll and ioctl operations on one non-blocking
 * descriptor, m_fd. Opening picks the port, sets the tty up fully and only then replaces the
 * former connection and issues a new handle, which the other calls check first. The settings calls
 * read the current termios, change their own part and write it back. Transfers loop until the
 * bytes are through or one deadline for the whole call has passed. A failed queue status closes
 * the connection, whereas a failed read or write only reports the error.
 */
#include "device/TtyBackend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A file that can't be opened gives an empty string. Trailing blanks and line ends are cut so that
// the text can be compared exactly.
std::string readFirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Milliseconds left until the deadline, at least 0.
int remainingMs(SteadyClock::time_point deadline)
{
    // The cast drops fractions, so less than one millisecond left counts as 0 and ends the
    // caller's loop.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    // The cap keeps the value within poll's int. Callers ask again after each wait, so 90 s is
    // waited out as 60 s and then 30 s.
    return left > 0 ? static_cast<int>(std::min<long long>(left, 60'000)) : 0;
}

// B0 stands for an unsupported rate. It must not reach the tty, where setting it means hanging up,
// so setBaudRate refuses it first.
speed_t speedFor(uint32_t baud)
{
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B0;
    }
}

} // namespace

TtyBackend::TtyBackend(std::string port, std::string sysClassTty, std::string devDirectory)
    : m_port(std::move(port))
    , m_sysClassTty(std::move(sysClassTty))
    , m_devDirectory(std::move(devDirectory))
{
}

TtyBackend::~TtyBackend()
{
    closeDevice();
}

// Does nothing harmful when no device is open. Setting m_fd to -1 is enough to make isOpen()
// refuse the old handle.
void TtyBackend::closeDevice()
{
    if (m_fd >= 0) {
        // The exclusive flag stays on the tty while anyone else holds it open.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
    }
    m_fd = -1;
    m_openPath.clear();
}

std::string TtyBackend::findPortByProduct(const std::string& product) const
{
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_sysClassTty, ec))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the choice repeatable when several ttys match.
    // The order is textual, so ttyUSB10 comes before ttyUSB2.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The "device" entry is a symbolic link, and its real path is needed for the parents to be
        // the hardware's own. Ttys without one, such as virtual consoles, are skipped.
        fs::path device = fs::canonical(fs::path(m_sysClassTty) / name / "device", ec);
        if (ec)
            continue;
        // Walk up from the serial interface to the USB device that names its product.
        for (int depth = 0; depth < 8 && device.has_relative_path(); ++depth, device = device.parent_path()) {
            if (fs::is_regular_file(device / "product", ec)) {
                if (readFirstLine(device / "product") == product)
                    return (fs::path(m_devDirectory) / name).string();
                // The nearest product file decides, even when it doesn't match. Going further up
                // would reach the hub the device is plugged into and compare that hub's name.
                break;
            }
        }
    }
    return {};
}

DeviceStatus TtyBackend::openByDescription(const char* description, DeviceHandle& handle)
{
    const std::string path = m_port.empty() ? findPortByProduct(description) : m_port;
    if (path.empty())
        return DeviceNotFound;
    // O_NONBLOCK keeps the open from waiting for a carrier and lets read and write run on poll
    // deadlines. O_NOCTTY keeps the tty from becoming the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return DeviceNotFound;
    termios settings {};
    if (!::isatty(fd) || ::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        return DeviceNotOpened;
    }
    // One program at a time talks to the instrument.
    if (::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return DeviceNotOpened;
    }
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines, and CREAD switches the receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    settings.c_cflag |= CS8;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is queued, possibly nothing, so a result
    // of 0 in read() means "no bytes yet".
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::cfsetispeed(&settings, B57600);
    ::cfsetospeed(&settings, B57600);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ::close(fd);
        return DeviceNotOpened;
    }
    // The previous connection is finished with: its device is gone or replaced.
    closeDevice();
    // Until this point a failure has closed only the new descriptor and left the former connection
    // and its handle as they were.
    m_fd = fd;
    m_openPath = path;
    m_current = m_nextHandle++;
    handle = m_current;
    return DeviceOk;
}

DeviceStatus TtyBackend::setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    m_readTimeoutMs = readMs;
    m_writeTimeoutMs = writeMs;
    return DeviceOk;
}

DeviceStatus TtyBackend::setBaudRate(DeviceHandle handle, uint32_t baud)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    const speed_t speed = speedFor(baud);
    termios settings {};
    if (speed == B0)
        return DeviceInvalidBaudRate;
    if (::tcgetattr(m_fd, &settings) != 0 || ::cfsetispeed(&settings, speed) != 0
        || ::cfsetospeed(&settings, speed) != 0 || ::tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return DeviceIoError;
    return DeviceOk;
}

DeviceStatus TtyBackend::setDataCharacteristics(
    DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // Parity above ParityEven is refused because the flags below express only none, odd and even.
    if ((wordLength != 7 && wordLength != 8) || (stopBits != StopBits1 && stopBits != StopBits2) || parity > ParityEven)
        return DeviceInvalidParameter;
    termios settings {};
    if (::tcgetattr(m_fd, &settings) != 0)
        return DeviceIoError;
    // CSIZE is a field of several bits, so it is cleared before the new size goes in; CS7 merely
    // added to CS8 would still read as CS8.
    settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD);
    settings.c_cflag |= wordLength == 8 ? CS8 : CS7;
    if (stopBits == StopBits2)
        settings.c_cflag |= CSTOPB;
    // PARENB alone means even parity; PARODD turns it into odd.
    if (parity != ParityNone)
        settings.c_cflag |= PARENB | (parity == ParityOdd ? PARODD : 0);
    return ::tcsetattr(m_fd, TCSANOW, &settings) == 0 ? DeviceOk : DeviceIoError;
}

DeviceStatus TtyBackend::setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    termios settings {};
    if (::tcgetattr(m_fd, &settings) != 0)
        return DeviceIoError;
    settings.c_cflag &= ~CRTSCTS;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (mode == FlowRtsCts)
        settings.c_cflag |= CRTSCTS;
    else if (mode == FlowXonXoff)
        settings.c_iflag |= IXON | IXOFF;
    else if (mode != FlowNone)
        return DeviceInvalidParameter;
    settings.c_cc[VSTART] = xon;
    settings.c_cc[VSTOP] = xoff;
    return ::tcsetattr(m_fd, TCSANOW, &settings) == 0 ? DeviceOk : DeviceIoError;
}

DeviceStatus TtyBackend::purge(DeviceHandle handle, uint32_t mask)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    const bool rx = (mask & PurgeRxBuffer) != 0;
    const bool tx = (mask & PurgeTxBuffer) != 0;
    if (!rx && !tx)
        return DeviceOk;
    // TCIFLUSH drops bytes received but not read, TCOFLUSH bytes written but not sent, and
    // TCIOFLUSH both.
    const int queue = rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH);
    return ::tcflush(m_fd, queue) == 0 ? DeviceOk : DeviceIoError;
}

DeviceStatus TtyBackend::getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // poll with a zero time-out only looks. It reports hang-up and error flags even though just
    // POLLIN is requested.
    pollfd watch { m_fd, POLLIN, 0 };
    int ready = 0;
    do
        ready = ::poll(&watch, 1, 0);
    while (ready < 0 && errno == EINTR);
    int waiting = 0;
    if (ready < 0 || (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || ::ioctl(m_fd, FIONREAD, &waiting) != 0
        || waiting < 0) {
        // Unplugged or hung up: this connection is over.
        closeDevice();
        // The handle is dead from here on, and bytes still queued in the tty are gone with the
        // descriptor. The caller has to open again.
        m_current = 0;
        return DeviceIoError;
    }
    queuedBytes = static_cast<uint32_t>(waiting);
    return DeviceOk;
}

DeviceStatus TtyBackend::write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written)
{
    written = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // The deadline is fixed once, so partial progress doesn't extend it. When it passes, the call
    // returns DeviceOk with written below n, and the caller has to compare the two.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(m_writeTimeoutMs);
    while (written < n) {
        const ssize_t result = ::write(m_fd, data + written, n - written);
        if (result > 0) {
            written += static_cast<uint32_t>(result);
            continue;
        }
        // EAGAIN means the output queue is full and EINTR that a signal came in between; both lead
        // to another try.
        if (result < 0 && errno != EAGAIN && errno != EINTR)
            return DeviceIoError;
        pollfd watch { m_fd, POLLOUT, 0 };
        const int wait = remainingMs(deadline);
        if (wait == 0)
            break;
        if (::poll(&watch, 1, wait) < 0 && errno != EINTR)
            return DeviceIoError;
        if ((watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return DeviceIoError;
    }
    return DeviceOk;
}

DeviceStatus TtyBackend::read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead)
{
    bytesRead = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // The time-out covers the whole request, not each byte: with n = 6 and 300 ms, 4 bytes at once
    // and then silence give DeviceOk and bytesRead = 4 after about 300 ms. Reading comes before
    // the deadline check, so a time-out of 0 still fetches what is queued.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(m_readTimeoutMs);
    while (bytesRead < n) {
        const ssize_t result = ::read(m_fd, data + bytesRead, n - bytesRead);
        if (result > 0) {
            bytesRead += static_cast<uint32_t>(result);
            continue;
        }
        // Bytes stored before the error stay counted in bytesRead.
        if (result < 0 && errno != EAGAIN && errno != EINTR)
            return DeviceIoError; // hung up (EIO)
        pollfd watch { m_fd, POLLIN, 0 };
        const int wait = remainingMs(deadline);
        if (wait == 0)
            break;
        const int ready = ::poll(&watch, 1, wait);
        if (ready < 0 && errno != EINTR)
            return DeviceIoError;
        // The read just before found nothing, so a hang-up now means nothing more will come.
        if (ready > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return DeviceIoError;
    }
    return DeviceOk;
}

} // namespace tarvik
