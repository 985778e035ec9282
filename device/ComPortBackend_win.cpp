/*
 * Drives a serial port with blocking Win32 calls and reports each outcome as a DeviceStatus.
 * openByDescription settles on a port name, configures the line and gives the caller a small
 * number as the handle; the other calls compare that number with m_current before they touch
 * m_file. m_file, m_openPort and m_current are set together at the end of a successful open and
 * cleared together in closePort. A failed queue status, read or write goes through lost(), so
 * later calls with the same handle get DeviceInvalidHandle until a new open. A failed settings
 * call reports its error and leaves the port open.
 */
#include "device/ComPortBackend.h"

#include <windows.h>

namespace tarvik {

namespace {

// The first call only measures, the second fills a string of exactly that size. The length is
// passed explicitly, so no terminating null is counted. Empty text measures as 0 and gives an
// empty string.
std::wstring widen(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

// What the read and write time-outs mean to Win32: a read returns when n bytes have arrived
// or readMs have passed, a write when all went out or writeMs have passed. All zeros would
// mean waiting for ever, so no wait is an immediate return instead.
COMMTIMEOUTS commTimeouts(uint32_t readMs, uint32_t writeMs)
{
    COMMTIMEOUTS timeouts {};
    // MAXDWORD as the interval, with both read totals left at zero, is Win32's setting for a read
    // that returns at once with whatever has already arrived.
    if (readMs == 0)
        timeouts.ReadIntervalTimeout = MAXDWORD;
    else
        timeouts.ReadTotalTimeoutConstant = readMs;
    timeouts.WriteTotalTimeoutConstant = writeMs > 0 ? writeMs : 1;
    return timeouts;
}

} // namespace

ComPortBackend::ComPortBackend(std::string port, std::function<std::vector<ComPortEntry>()> listPorts)
    : m_port(std::move(port))
    , m_listPorts(std::move(listPorts))
{
}

ComPortBackend::~ComPortBackend()
{
    closePort();
}

// Handles are numbers given out by openByDescription, not Win32 handles. After a reopen m_current
// has moved on, say from 1 to 2, so a caller still holding 1 is refused instead of reaching the
// new connection.
bool ComPortBackend::isOpen(DeviceHandle handle) const
{
    return m_file != nullptr && handle != 0 && handle == m_current;
}

// May be called with nothing open; it then only resets the fields.
void ComPortBackend::closePort()
{
    if (m_file)
        CloseHandle(static_cast<HANDLE>(m_file));
    m_file = nullptr;
    m_openPort.clear();
    m_current = 0;
}

DeviceStatus ComPortBackend::lost()
{
    closePort();
    return DeviceIoError;
}

// handle is written only on success. The name is settled before the old connection is closed, so a
// search that finds nothing leaves that connection open, while a failure after closePort leaves
// none.
DeviceStatus ComPortBackend::openByDescription(const char* description, DeviceHandle& handle)
{
    std::string name;
    if (m_port.empty()) {
        name = m_listPorts ? findInstrumentPort(m_listPorts(), description) : std::string();
    } else if (const auto named = comPortName(m_port)) {
        name = *named;
    }
    if (name.empty())
        return DeviceNotFound;
    // A COM port has one user at a time: the old connection (the same port before an unplug)
    // must be let go of first.
    closePort();
    // Share mode 0 makes the open exclusive. Without FILE_FLAG_OVERLAPPED, reads and writes block
    // until they finish or time out.
    const HANDLE file = CreateFileW(widen(comDevicePath(name)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return DeviceNotFound;
    // Starting from the port's present state keeps the driver's values for the fields not set
    // below.
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(file, &dcb)) { // not a serial port
        CloseHandle(file);
        return DeviceNotOpened;
    }
    dcb.BaudRate = 57600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    // If set, the driver would ignore bytes that arrive while DSR is low.
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    // fNull would drop received zero bytes, and frames carry them: a count of 256 travels as 00 01
    // 00.
    dcb.fNull = FALSE;
    // A line error must not stop every later read until it is cleared.
    dcb.fAbortOnError = FALSE;
    // These limits hold until setTimeouts replaces them, so a read right after the open cannot
    // wait for ever.
    COMMTIMEOUTS timeouts = commTimeouts(300, 300);
    if (!SetCommState(file, &dcb) || !SetCommTimeouts(file, &timeouts)) {
        CloseHandle(file);
        return DeviceNotOpened;
    }
    // From here closePort is responsible for the Win32 handle; the failure paths above had to
    // close it themselves.
    m_file = file;
    m_openPort = name;
    m_current = m_nextHandle++;
    handle = m_current;
    return DeviceOk;
}

DeviceStatus ComPortBackend::setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    COMMTIMEOUTS timeouts = commTimeouts(readMs, writeMs);
    return SetCommTimeouts(static_cast<HANDLE>(m_file), &timeouts) ? DeviceOk : DeviceIoError;
}

DeviceStatus ComPortBackend::setBaudRate(DeviceHandle handle, uint32_t baud)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    if (baud == 0)
        return DeviceInvalidBaudRate;
    // Read, change and write back, so that the other line settings stay as they are.
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(static_cast<HANDLE>(m_file), &dcb))
        return DeviceIoError;
    dcb.BaudRate = baud;
    return SetCommState(static_cast<HANDLE>(m_file), &dcb) ? DeviceOk : DeviceInvalidBaudRate;
}

DeviceStatus ComPortBackend::setDataCharacteristics(
    DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // The check has to come first: the mapping below turns any parity that is neither none nor odd
    // into even.
    if ((wordLength != 7 && wordLength != 8) || (stopBits != StopBits1 && stopBits != StopBits2) || parity > ParityEven)
        return DeviceInvalidParameter;
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(static_cast<HANDLE>(m_file), &dcb))
        return DeviceIoError;
    dcb.ByteSize = wordLength;
    dcb.StopBits = stopBits == StopBits2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.Parity = parity == ParityNone ? NOPARITY : (parity == ParityOdd ? ODDPARITY : EVENPARITY);
    dcb.fParity = parity != ParityNone;
    return SetCommState(static_cast<HANDLE>(m_file), &dcb) ? DeviceOk : DeviceIoError;
}

DeviceStatus ComPortBackend::setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // mode is compared as a whole, so a combination of two modes is refused.
    if (mode != FlowNone && mode != FlowRtsCts && mode != FlowXonXoff)
        return DeviceInvalidParameter;
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(static_cast<HANDLE>(m_file), &dcb))
        return DeviceIoError;
    dcb.fOutxCtsFlow = mode == FlowRtsCts;
    // Leaving RTS/CTS mode puts RTS back to steadily on, as at the open, not off.
    dcb.fRtsControl = mode == FlowRtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutX = mode == FlowXonXoff;
    dcb.fInX = mode == FlowXonXoff;
    dcb.XonChar = static_cast<char>(xon);
    dcb.XoffChar = static_cast<char>(xoff);
    return SetCommState(static_cast<HANDLE>(m_file), &dcb) ? DeviceOk : DeviceIoError;
}

DeviceStatus ComPortBackend::purge(DeviceHandle handle, uint32_t mask)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // The CLEAR flags drop buffered bytes and the ABORT flags end pending operations. Mask bits
    // other than the two tested are ignored, and a mask with neither succeeds without a system
    // call.
    DWORD flags = 0;
    if (mask & PurgeRxBuffer)
        flags |= PURGE_RXCLEAR | PURGE_RXABORT;
    if (mask & PurgeTxBuffer)
        flags |= PURGE_TXCLEAR | PURGE_TXABORT;
    if (flags == 0)
        return DeviceOk;
    return PurgeComm(static_cast<HANDLE>(m_file), flags) ? DeviceOk : DeviceIoError;
}

DeviceStatus ComPortBackend::getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    // ClearCommError also resets a pending line error; its code is not passed on. queuedBytes is
    // left untouched when the call fails.
    DWORD errors = 0;
    COMSTAT status {};
    if (!ClearCommError(static_cast<HANDLE>(m_file), &errors, &status))
        return lost(); // unplugged
    queuedBytes = status.cbInQue;
    return DeviceOk;
}

DeviceStatus ComPortBackend::write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written)
{
    written = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    DWORD sent = 0;
    if (!WriteFile(static_cast<HANDLE>(m_file), data, n, &sent, nullptr))
        return lost();
    // DeviceOk does not promise that everything went out: the caller has to compare written with
    // n.
    written = sent <= n ? sent : n;
    return DeviceOk;
}

DeviceStatus ComPortBackend::read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead)
{
    bytesRead = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    DWORD received = 0;
    // A time-out is no failure to Win32: ReadFile succeeds with what has come, perhaps nothing. If
    // 4 of 6 bytes arrive in time, the caller gets DeviceOk with bytesRead 4 and the port stays
    // open.
    if (!ReadFile(static_cast<HANDLE>(m_file), data, n, &received, nullptr))
        return lost();
    bytesRead = received <= n ? received : n;
    return DeviceOk;
}

} // namespace tarvik
