// A stand-in for the bridge maker's ftd2xx.dll, for tests only (never shipped): it exports the
// functions the D2XX backend binds and passes each on to the COM port named by the environment
// variable TARVIK_FAKE_D2XX_PORT ("COM7"), so that the backend's loading, binding and error
// paths run under Wine against tarvik-devsim. FT_OpenEx finds nothing when the variable is not
// set or the description is not the instrument's. Built with TARVIK_FAKE_D2XX_WITHOUT_PURGE it
// lacks FT_Purge, as an incomplete library would.

#include "device/D2xxApi.h"

#include <cstring>

using namespace tarvik::d2xx;

// C linkage keeps C++ mangling out of the exported names, so that they can be looked up at run
// time.
#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {

HANDLE file(FT_HANDLE handle)
{
    return static_cast<HANDLE>(handle);
}

// Windows wants DCBlength set before the call. The setters below read the whole state, change
// their own fields and write it back, so earlier settings survive.
bool getState(FT_HANDLE handle, DCB& dcb)
{
    std::memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof dcb;
    return GetCommState(file(handle), &dcb) != FALSE;
}

} // namespace

FAKE_EXPORT FT_STATUS WINAPI FT_OpenEx(PVOID arg, DWORD flags, FT_HANDLE* handle)
{
    if (handle == nullptr)
        return FT_INVALID_PARAMETER;
    *handle = nullptr;
    // The device prefix takes four characters and is needed for COM10 and above. With 27 more for
    // the name, the buffer of 32 still has room to spare.
    wchar_t port[32] = L"\\\\.\\";
    // The result is 0 for an unset variable, and the needed size, 27 or more, for a name that does
    // not fit; both count as no device.
    const DWORD length = GetEnvironmentVariableW(L"TARVIK_FAKE_D2XX_PORT", port + 4, 27);
    if (flags != FT_OPEN_BY_DESCRIPTION || arg == nullptr
        || std::strcmp(static_cast<const char*>(arg), "Tarvik USB device") != 0 || length == 0 || length >= 27)
        return FT_DEVICE_NOT_FOUND;
    // Share mode 0 makes the port exclusive: a second open fails until FT_Close has released the
    // first.
    const HANDLE opened
        = CreateFileW(port, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return FT_DEVICE_NOT_FOUND;
    DCB dcb;
    if (!getState(opened, dcb)) {
        // Without this the port would stay locked, as the caller gets no handle to close.
        CloseHandle(opened);
        return FT_DEVICE_NOT_OPENED;
    }
    dcb.fBinary = TRUE;
    // Otherwise a line error would stop all further reads and writes until ClearCommError is
    // called.
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    SetCommState(opened, &dcb);
    *handle = opened;
    return FT_OK;
}

FAKE_EXPORT FT_STATUS WINAPI FT_Close(FT_HANDLE handle)
{
    return CloseHandle(file(handle)) ? FT_OK : FT_INVALID_HANDLE;
}

FAKE_EXPORT FT_STATUS WINAPI FT_SetTimeouts(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout)
{
    COMMTIMEOUTS timeouts {};
    // To Windows, timeouts that are all zero mean waiting without end. MAXDWORD with zero totals
    // makes a read return at once with what is there.
    if (readTimeout == 0)
        timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = readTimeout;
    // Zero would switch the write time-out off, so 1 ms is the least.
    timeouts.WriteTotalTimeoutConstant = writeTimeout > 0 ? writeTimeout : 1;
    return SetCommTimeouts(file(handle), &timeouts) ? FT_OK : FT_IO_ERROR;
}

FAKE_EXPORT FT_STATUS WINAPI FT_SetBaudRate(FT_HANDLE handle, ULONG baudRate)
{
    DCB dcb;
    if (!getState(handle, dcb))
        return FT_IO_ERROR;
    dcb.BaudRate = baudRate;
    return SetCommState(file(handle), &dcb) ? FT_OK : FT_IO_ERROR;
}

FAKE_EXPORT FT_STATUS WINAPI FT_SetDataCharacteristics(FT_HANDLE handle, UCHAR wordLength, UCHAR stopBits, UCHAR parity)
{
    DCB dcb;
    if (!getState(handle, dcb))
        return FT_IO_ERROR;
    dcb.ByteSize = wordLength;
    // Translated and not passed on, because 1 means one and a half stop bits in a DCB.
    dcb.StopBits = stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.Parity = parity;
    return SetCommState(file(handle), &dcb) ? FT_OK : FT_IO_ERROR;
}

FAKE_EXPORT FT_STATUS WINAPI FT_SetFlowControl(FT_HANDLE handle, USHORT flowControl, UCHAR xon, UCHAR xoff)
{
    DCB dcb;
    if (!getState(handle, dcb))
        return FT_IO_ERROR;
    dcb.fOutxCtsFlow = flowControl == 0x0100;
    dcb.fOutX = dcb.fInX = flowControl == 0x0400;
    dcb.XonChar = static_cast<char>(xon);
    dcb.XoffChar = static_cast<char>(xoff);
    return SetCommState(file(handle), &dcb) ? FT_OK : FT_IO_ERROR;
}

#ifndef TARVIK_FAKE_D2XX_WITHOUT_PURGE
FAKE_EXPORT FT_STATUS WINAPI FT_Purge(FT_HANDLE handle, ULONG mask)
{
    DWORD flags = 0;
    if (mask & 1)
        flags |= PURGE_RXCLEAR | PURGE_RXABORT;
    if (mask & 2)
        flags |= PURGE_TXCLEAR | PURGE_TXABORT;
    // With neither bit set there is nothing to clear, and the call succeeds without touching the
    // port.
    return flags == 0 || PurgeComm(file(handle), flags) ? FT_OK : FT_IO_ERROR;
}
#endif

FAKE_EXPORT FT_STATUS WINAPI FT_GetQueueStatus(FT_HANDLE handle, DWORD* rxBytes)
{
    DWORD errors = 0;
    COMSTAT status {};
    // ClearCommError supplies the number of waiting bytes and also resets a pending line error.
    if (rxBytes == nullptr || !ClearCommError(file(handle), &errors, &status))
        return FT_IO_ERROR;
    *rxBytes = status.cbInQue;
    return FT_OK;
}

FAKE_EXPORT FT_STATUS WINAPI FT_Write(FT_HANDLE handle, LPVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten)
{
    return WriteFile(file(handle), buffer, bytesToWrite, bytesWritten, nullptr) ? FT_OK : FT_IO_ERROR;
}

FAKE_EXPORT FT_STATUS WINAPI FT_Read(FT_HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesReturned)
{
    // A read that times out still succeeds in Windows, so the caller gets FT_OK and has to look at
    // bytesReturned.
    return ReadFile(file(handle), buffer, bytesToRead, bytesReturned, nullptr) ? FT_OK : FT_IO_ERROR;
}
