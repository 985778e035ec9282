#include "DeviceSettings.h"

namespace tarvik {

bool DeviceSettings::usesSimulator() const
{
    return iniNamesEqual(Backend, kSimulatorBackend);
}

DeviceSettings readDeviceSettings(const IniDocument& ini)
{
    return { ini.readString(kDeviceSection, "Port", ""), ini.readString(kDeviceSection, "Backend", "") };
}

DeviceSettings readDeviceSettings(const std::filesystem::path& settingsFile)
{
    return readDeviceSettings(loadIniFile(settingsFile).document);
}

void writeDeviceSettings(IniDocument& ini, const DeviceSettings& device)
{
    ini.setValue(kDeviceSection, "Port", device.Port);
    ini.setValue(kDeviceSection, "Backend", device.Backend);
}

IniSaveResult writeDeviceSettings(const std::filesystem::path& settingsFile, const DeviceSettings& device)
{
    IniLoadResult existing = loadIniFile(settingsFile);
    if (existing.status == IniLoadStatus::Unreadable || existing.status == IniLoadStatus::TooLarge)
        return { false, "the existing file cannot be read" };
    writeDeviceSettings(existing.document, device);
    return saveIniFile(settingsFile, existing.document);
}

} // namespace tarvik
