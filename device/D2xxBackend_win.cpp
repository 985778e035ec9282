/*
 * Passes device calls on to functions looked up in a DLL at run time. openByDescription first has
 * load() fetch the library, then closes the old device, opens the new one and gives the caller a
 * number for it. The other calls check that number against m_current, hand m_device to the library
 * and return its status unchanged. An error from a read or write does not close the device; that
 * happens at the next open that gets past load(), or in the destructor.
 */
#include "device/D2xxBackend.h"

#include "device/D2xxApi.h"

#include <type_traits>

namespace tarvik {

namespace {

// Measures first, then converts. The size is in UTF-8 bytes, which can exceed the number of wide
// characters.
std::string narrow(const std::wstring& text)
{
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(
            CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// The library's name for messages: the file name of a path.
std::string displayName(const std::wstring& library)
{
    const size_t slash = library.find_last_of(L"\\/");
    return narrow(slash == std::wstring::npos ? library : library.substr(slash + 1));
}

} // namespace

// Owns the module together with the pointers into it, which are valid only while the module stays
// loaded.
struct D2xxBackend::Library {
    HMODULE module = nullptr;
    d2xx::FT_OpenEx openEx = nullptr;
    d2xx::FT_Close close = nullptr;
    d2xx::FT_SetTimeouts setTimeouts = nullptr;
    d2xx::FT_SetBaudRate setBaudRate = nullptr;
    d2xx::FT_SetDataCharacteristics setDataCharacteristics = nullptr;
    d2xx::FT_SetFlowControl setFlowControl = nullptr;
    d2xx::FT_Purge purge = nullptr;
    d2xx::FT_GetQueueStatus getQueueStatus = nullptr;
    d2xx::FT_Write write = nullptr;
    d2xx::FT_Read read = nullptr;

    // Also runs for an incomplete library that load() gives up, so a failed attempt does not keep
    // the module loaded.
    ~Library()
    {
        if (module)
            FreeLibrary(module);
    }
};

D2xxBackend::D2xxBackend(std::wstring library)
    : m_libraryName(std::move(library))
{
}

D2xxBackend::~D2xxBackend()
{
    // The device must be closed while its DLL is still loaded: m_library is destroyed after this
    // body, and that unloads it.
    closeDevice();
}

// Fills a local Library and moves it into m_library only when every function was found. m_library
// is therefore either null or complete, and the other methods call through it without testing
// single pointers.
bool D2xxBackend::load()
{
    if (m_library)
        return true;
    auto library = std::make_unique<Library>();
    // The program's folder and System32 (where the driver puts it): a library of that name
    // planted in the current folder is never run.
    library->module = LoadLibraryExW(m_libraryName.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!library->module) {
        m_lastFailure = displayName(m_libraryName) + " is not installed";
        return false;
    }
    bool complete = true;
    const auto bind = [&](auto& function, const char* name) {
        // GetProcAddress answers with a generic function pointer; the documented prototype is
        // the library's contract.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            reinterpret_cast<void*>(GetProcAddress(library->module, name)));
        // Only the first missing name is recorded: if FT_Purge and FT_Read are both absent, the
        // message names FT_Purge, which is bound earlier.
        if (!function && complete) {
            m_lastFailure = displayName(m_libraryName) + " lacks " + name;
            complete = false;
        }
    };
    bind(library->openEx, "FT_OpenEx");
    bind(library->close, "FT_Close");
    bind(library->setTimeouts, "FT_SetTimeouts");
    bind(library->setBaudRate, "FT_SetBaudRate");
    bind(library->setDataCharacteristics, "FT_SetDataCharacteristics");
    bind(library->setFlowControl, "FT_SetFlowControl");
    bind(library->purge, "FT_Purge");
    bind(library->getQueueStatus, "FT_GetQueueStatus");
    bind(library->write, "FT_Write");
    bind(library->read, "FT_Read");
    // The local library is released on this return, so the next open starts again from loading the
    // file.
    if (!complete)
        return false;
    m_library = std::move(library);
    return true;
}

// A true answer also means that m_library is set, because m_device is filled only after load()
// succeeded and m_library is not reset afterwards. The methods below rely on this when they
// dereference it.
bool D2xxBackend::isOpen(DeviceHandle handle) const
{
    return m_device != nullptr && handle != 0 && handle == m_current;
}

// The fields are reset whatever the library's close answers, so the old number stops being valid
// in every case.
void D2xxBackend::closeDevice()
{
    if (m_device && m_library)
        m_library->close(m_device);
    m_device = nullptr;
    m_current = 0;
}

// handle is written only on success. Once the library is loaded, the old device is closed before
// the new open is tried, so a failed open leaves no device open.
DeviceStatus D2xxBackend::openByDescription(const char* description, DeviceHandle& handle)
{
    // An unusable library is reported like an absent instrument; m_lastFailure tells the two
    // apart.
    if (!load())
        return DeviceNotFound;
    // The library lets one handle hold a device: the old one must go before the same
    // instrument, plugged in again, can be opened.
    closeDevice();
    d2xx::FT_HANDLE device = nullptr;
    const d2xx::FT_STATUS status
        = m_library->openEx(const_cast<char*>(description), d2xx::FT_OPEN_BY_DESCRIPTION, &device);
    if (status != d2xx::FT_OK || device == nullptr) {
        m_lastFailure = "FT_OpenEx answered " + std::to_string(status);
        // FT_OK with a null device must not reach the caller as success, so it becomes
        // DeviceNotOpened. Other library codes are passed on by number.
        return status != d2xx::FT_OK ? static_cast<DeviceStatus>(status) : DeviceNotOpened;
    }
    m_lastFailure.clear();
    m_device = device;
    // Each successful open takes the next number, so a handle from before a reopen no longer
    // matches.
    m_current = m_nextHandle++;
    handle = m_current;
    return DeviceOk;
}

DeviceStatus D2xxBackend::setTimeouts(DeviceHandle handle, uint32_t readMs, uint32_t writeMs)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return m_library->setTimeouts(m_device, readMs, writeMs);
}

DeviceStatus D2xxBackend::setBaudRate(DeviceHandle handle, uint32_t baud)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return m_library->setBaudRate(m_device, baud);
}

DeviceStatus D2xxBackend::setDataCharacteristics(
    DeviceHandle handle, uint8_t wordLength, uint8_t stopBits, uint8_t parity)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return m_library->setDataCharacteristics(m_device, wordLength, stopBits, parity);
}

DeviceStatus D2xxBackend::setFlowControl(DeviceHandle handle, uint16_t mode, uint8_t xon, uint8_t xoff)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return m_library->setFlowControl(m_device, mode, xon, xoff);
}

DeviceStatus D2xxBackend::purge(DeviceHandle handle, uint32_t mask)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    return m_library->purge(m_device, mask);
}

DeviceStatus D2xxBackend::getQueueStatus(DeviceHandle handle, uint32_t& queuedBytes)
{
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    DWORD waiting = 0;
    const d2xx::FT_STATUS status = m_library->getQueueStatus(m_device, &waiting);
    // On failure the caller's queuedBytes keeps its old value.
    if (status == d2xx::FT_OK)
        queuedBytes = waiting;
    return status;
}

DeviceStatus D2xxBackend::write(DeviceHandle handle, const uint8_t* data, uint32_t n, uint32_t& written)
{
    written = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    DWORD sent = 0;
    // The library's prototype takes a writable buffer; it only reads from it.
    const d2xx::FT_STATUS status = m_library->write(m_device, const_cast<uint8_t*>(data), n, &sent);
    // The count is set even when the status is an error, so the caller can see how much the
    // library reported as sent.
    written = sent <= n ? sent : n;
    return status;
}

DeviceStatus D2xxBackend::read(DeviceHandle handle, uint8_t* data, uint32_t n, uint32_t& bytesRead)
{
    bytesRead = 0;
    if (!isOpen(handle))
        return DeviceInvalidHandle;
    DWORD received = 0;
    const d2xx::FT_STATUS status = m_library->read(m_device, data, n, &received);
    // Clamping to n keeps a caller from looking past the end of its own buffer.
    bytesRead = received <= n ? received : n;
    return status;
}

std::string D2xxBackend::linkName() const
{
    // Still "D2XX" after a failed read or write, since those leave m_device set.
    return m_device ? "D2XX" : std::string();
}

} // namespace tarvik
