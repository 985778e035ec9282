// The real instrument on Linux and other POSIX systems: its FTDI bridge as a tty.

#include "device/DeviceBackendFactory.h"
#include "device/TtyBackend.h"

namespace tarvik {

std::unique_ptr<SerialBackend> makeSerialPortBackend(const std::string& port)
{
    return std::make_unique<TtyBackend>(port);
}

} // namespace tarvik
