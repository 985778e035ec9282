/*
 * Moves the port and backend between DeviceSettings and an INI document; the overloads taking a
 * path load the file, hand it to the document overloads and, when writing, save the result.
 */
#include "DeviceSettings.h"

namespace tarvik {

bool DeviceSettings::usesSimulator() const
{
    return iniNamesEqual(backend, kSimulatorBackend);
}

DeviceSettings readDeviceSettings(const IniDocument& ini)
{
    return { ini.readString(kDeviceSection, "Port", ""), ini.readString(kDeviceSection, "Backend", "") };
}

DeviceSettings readDeviceSettings(const std::filesystem::path& settingsFile)
{
    return readDeviceSettings(iniDocumentOrEmpty(loadIniFile(settingsFile)));
}

void writeDeviceSettings(IniDocument& ini, const DeviceSettings& device)
{
    ini.setValue(kDeviceSection, "Port", device.port);
    ini.setValue(kDeviceSection, "Backend", device.backend);
}

FileStatus writeDeviceSettings(const std::filesystem::path& settingsFile, const DeviceSettings& device)
{
    FileResult<IniFileContents> existing = loadIniFile(settingsFile);
    // Stopping here keeps a file that could not be read from being overwritten with just these two
    // keys.
    if (!existing)
        return FileStatus::failure("the existing file cannot be read");
    writeDeviceSettings(existing.value().document, device);
    return saveIniFile(settingsFile, existing.value().document);
}

} // namespace tarvik
