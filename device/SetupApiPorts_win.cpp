// The COM ports Windows' device manager lists: what ComPortSearch needs of each.

#include "device/ComPortBackend.h"

#include <windows.h>

// The GUID and the property key below are defined here, not imported.
#include <initguid.h>

#include <devguid.h>
#include <devpkey.h>
#include <setupapi.h>

#include <vector>

namespace tarvik {

namespace {

// Converts UTF-16 to UTF-8 in two calls: the first only measures, the second fills a string of
// that size. The length is given explicitly, so no terminating zero is counted or written. An
// empty text makes the first call return 0 and gives an empty string.
std::string narrow(const wchar_t* text, size_t length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), size, nullptr, nullptr);
    return result;
}

// A string from a buffer of `bytes` bytes that may lack its terminating zero.
std::string stringFrom(const std::vector<wchar_t>& buffer, DWORD bytes)
{
    // Windows reports sizes in bytes, so COM7 with its zero is 10 bytes or 5 units, and the loop
    // then cuts it to 4.
    size_t length = std::min<size_t>(bytes / sizeof(wchar_t), buffer.size());
    for (size_t i = 0; i < length; ++i) {
        if (buffer[i] == L'\0') {
            length = i;
            break;
        }
    }
    return narrow(buffer.data(), length);
}

// Descriptions and port names are short; longer values are not the instrument's.
constexpr DWORD MaxValueBytes = 512;

// Empty when the device has no such name, when it does not fit the buffer, or when it is not a
// plain string.
std::string friendlyName(HDEVINFO set, SP_DEVINFO_DATA& device)
{
    std::vector<wchar_t> buffer(MaxValueBytes / sizeof(wchar_t));
    DWORD type = 0;
    DWORD size = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(
            set, &device, SPDRP_FRIENDLYNAME, &type, reinterpret_cast<BYTE*>(buffer.data()), MaxValueBytes, &size)
        || type != REG_SZ)
        return {};
    return stringFrom(buffer, size);
}

// This is the text the device itself reports over the bus, whereas the friendly name comes from
// the driver installation.
std::string busReportedDescription(HDEVINFO set, SP_DEVINFO_DATA& device)
{
    std::vector<wchar_t> buffer(MaxValueBytes / sizeof(wchar_t));
    DEVPROPTYPE type = 0;
    DWORD size = 0;
    if (!SetupDiGetDevicePropertyW(set, &device, &DEVPKEY_Device_BusReportedDeviceDesc, &type,
            reinterpret_cast<BYTE*>(buffer.data()), MaxValueBytes, &size, 0)
        || type != DEVPROP_TYPE_STRING)
        return {};
    return stringFrom(buffer, size);
}

std::string portName(HDEVINFO set, SP_DEVINFO_DATA& device)
{
    // Failure is reported as INVALID_HANDLE_VALUE, not as null.
    const HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    std::vector<wchar_t> buffer(MaxValueBytes / sizeof(wchar_t));
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes back as the number of bytes stored.
    DWORD size = MaxValueBytes;
    const LONG result
        = RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    // Closed before the result is looked at, so that no return path leaks the key.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return stringFrom(buffer, size);
}

} // namespace

// Lists present ports only. A port whose texts cannot be read is still listed, with empty strings
// in their place.
std::vector<ComPortEntry> listComPorts()
{
    std::vector<ComPortEntry> ports;
    const HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return ports;
    SP_DEVINFO_DATA device {};
    // The enumeration fails unless the structure's size is filled in first.
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index)
        ports.push_back({ busReportedDescription(set, device), friendlyName(set, device), portName(set, device) });
    // The device entries refer to this set, so it is released only after the last query.
    SetupDiDestroyDeviceInfoList(set);
    return ports;
}

} // namespace tarvik
