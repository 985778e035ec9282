/*
 * Opens both ends of a pseudo-terminal pair, sets the slave to raw mode at 57600 baud and makes
 * the master non-blocking. open() first drops any earlier pair, and each failure it reports goes
 * through close(), so the object then holds no descriptor and an empty path.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik::devsim {

FileStatus PseudoTerminal::open()
{
    // The message is made before close(), which may change errno.
    auto fail = [this](std::string message) {
        close();
        return FileStatus::failure(std::move(message));
    };
    close();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        return fail(std::string("ptsname: ") + std::strerror(errno));
    m_slavePath = name;
    // O_NOCTTY keeps the slave from becoming this process's controlling terminal.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings {};
    if (m_slave < 0 || ::tcgetattr(m_slave, &settings) != 0)
        return fail("cannot open " + m_slavePath + ": " + std::strerror(errno));
    // Raw from the start: no echo of requests back to the program, no line editing.
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B57600);
    ::cfsetospeed(&settings, B57600);
    ::tcsetattr(m_slave, TCSANOW, &settings);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return FileStatus::success({});
}

void PseudoTerminal::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // Without the reset, a second close(), such as the destructor's, would close descriptor
    // numbers that may by then belong to other files.
    m_slave = -1;
    m_master = -1;
    m_slavePath.clear();
}

} // namespace tarvik::devsim
