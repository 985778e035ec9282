#pragma once
// One pseudo-terminal pair: the master side the simulator talks through, and the slave
// device the program opens as if it were the instrument's tty. Closing it hangs the slave up,
// as pulling the USB cable does.

#include "core/FileResult.h"

#include <string>

namespace tarvik::devsim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair in raw mode; on failure the error says which step failed and why.
    FileStatus open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up between the program's opens
    std::string m_slavePath;
};

} // namespace tarvik::devsim
