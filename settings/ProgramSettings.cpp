#include "ProgramSettings.h"

#include "core/Cp1250.h"
#include "settings/IniFileIo.h"
#include "settings/IniValues.h"
#include "settings/ProgramFiles.h"

#include <system_error>

namespace tarvik {
namespace {

constexpr std::string_view kPositions = "Windows Positions";
constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kListView = "ListView";

// One stored position: its keys and defaults.
struct PositionKey {
    WindowPosition WindowSettings::*member;
    std::string_view leftKey;
    std::string_view topKey;
    WindowPosition defaults;
};

constexpr PositionKey kPositionKeys[] = {
    { &WindowSettings::mainWindow, "MainWindowLeft", "MainWindowTop", { 100, 100 } },
    { &WindowSettings::calculatorWindow, "CalculatorWindowLeft", "CalculatorWindowTop", { 200, 100 } },
    { &WindowSettings::deviceSelectWindow, "DeviceSelectWindowLeft", "DeviceSelectWindowTop", { 200, 200 } },
    { &WindowSettings::settingsWindow, "SettingsWindowLeft", "SettingsWindowTop", { 200, 200 } },
    { &WindowSettings::imagesWindow, "ImagesWindowLeft", "ImagesWindowTop", { 200, 200 } },
    { &WindowSettings::safetyAdvisor, "SafetyAdvisorLeft", "SafetyAdvisorTop", { 200, 200 } },
};

constexpr std::string_view kDefaultDirectory = "C:\\";

} // namespace

std::string toAnsiCodePage(std::string_view text)
{
    return cp1250ToUtf8(utf8ToCp1250(text));
}

void NactiIni(const IniDocument& ini, const NumberLocale& locale, ProgramSettings& settings, WindowSettings& windows)
{
    for (const PositionKey& key : kPositionKeys) {
        WindowPosition& position = windows.*key.member;
        position.left = readIniInteger(ini, kPositions, key.leftKey, key.defaults.left);
        position.top = readIniInteger(ini, kPositions, key.topKey, key.defaults.top);
    }

    settings.Language = ini.readString(kSettings, "Language", "English");
    settings.SoundFile = ini.readString(kSettings, "SoundFile", "");
    settings.SoundEnable = readIniBool(ini, kSettings, "PlaySound", false);
    settings.UserName = toAnsiCodePage(ini.readString(kSettings, "UserName", ""));
    settings.CompanyName = toAnsiCodePage(ini.readString(kSettings, "CompanyName", ""));
    settings.DirectionChangeDetection = readIniBool(ini, kSettings, "DirectionChangeDetection", false);
    settings.SSSpeed = readIniFloat(ini, kSettings, "SSSpeed", 10, locale);
    settings.LastDirectory = ini.readString(kSettings, "LastDir", kDefaultDirectory);
    settings.LastPictureDirectory = ini.readString(kSettings, "LastPicturesDir", kDefaultDirectory);
    windows.autoReleaseDistance = ini.readString(kSettings, "AutoReleaseDistance", "100");
    windows.autoReleaseByDistance = readIniBool(ini, kSettings, "AutoReleaseByDistance", false);
    windows.autoReleaseBySpeed = readIniBool(ini, kSettings, "AutoReleaseBySpeed", false);
    settings.DriversFilename = ini.readString(kSettings, "DriversFileName", kDefaultDriversFileName);
    settings.MakerWebAddress = ini.readString(kSettings, "MakerWebAddress", kDefaultMakerWebAddress);
    settings.MakerEmail = ini.readString(kSettings, "MakerEmail", kDefaultMakerEmail);

    windows.numberColumnWidth = readIniInteger(ini, kListView, "NumberColumnWidth", 50);
    windows.timeColumnWidth = readIniInteger(ini, kListView, "TimeColumnWidth", 140);

    windows.lastMachineID = ini.readString(kSettings, "LastMachineID", "");
    windows.lastNote = ini.readString(kSettings, "LastNote", "");
}

void NactiIni(const std::filesystem::path& settingsFile, const NumberLocale& locale, ProgramSettings& settings,
    WindowSettings& windows)
{
    NactiIni(loadIniFile(settingsFile).document, locale, settings, windows);
}

void storeSettings(
    IniDocument& ini, const NumberLocale& locale, const ProgramSettings& settings, const WindowSettings& windows)
{
    for (const PositionKey& key : kPositionKeys) {
        const WindowPosition& position = windows.*key.member;
        writeIniInteger(ini, kPositions, key.leftKey, position.left);
        writeIniInteger(ini, kPositions, key.topKey, position.top);
    }

    ini.setValue(kSettings, "Language", settings.Language);
    ini.setValue(kSettings, "SoundFile", settings.SoundFile);
    writeIniBool(ini, kSettings, "PlaySound", settings.SoundEnable);
    ini.setValue(kSettings, "UserName", settings.UserName);
    ini.setValue(kSettings, "CompanyName", settings.CompanyName);
    writeIniBool(ini, kSettings, "DirectionChangeDetection", settings.DirectionChangeDetection);
    writeIniFloat(ini, kSettings, "SSSpeed", settings.SSSpeed, locale);
    ini.setValue(kSettings, "LastDir", settings.LastDirectory);
    ini.setValue(kSettings, "LastPicturesDir", settings.LastPictureDirectory);
    ini.setValue(kSettings, "AutoReleaseDistance", windows.autoReleaseDistance);
    writeIniBool(ini, kSettings, "AutoReleaseByDistance", windows.autoReleaseByDistance);
    writeIniBool(ini, kSettings, "AutoReleaseBySpeed", windows.autoReleaseBySpeed);
    ini.setValue(kSettings, "DriversFileName", settings.DriversFilename);

    writeIniInteger(ini, kListView, "NumberColumnWidth", windows.numberColumnWidth);
    writeIniInteger(ini, kListView, "TimeColumnWidth", windows.timeColumnWidth);

    ini.setValue(kSettings, "LastMachineID", windows.lastMachineID);
    ini.setValue(kSettings, "LastNote", windows.lastNote);
}

SettingsSaveResult ZapisIni(const std::filesystem::path& executable, const NumberLocale& locale,
    const ProgramSettings& settings, const WindowSettings& windows)
{
    SettingsSaveResult result;
    std::error_code error;
    if (executable.empty() || !std::filesystem::exists(executable, error)) {
        result.status = SettingsSaveResult::Status::SkippedNoExecutable;
        return result;
    }
    const std::filesystem::path file = settingsFilePath(executable);
    auto fail = [&](std::string detail) {
        result.status = SettingsSaveResult::Status::Failed;
        result.message = "Unable to write to " + file.string();
        result.detail = std::move(detail);
        return result;
    };

    IniLoadResult existing = loadIniFile(file);
    if (existing.status == IniLoadStatus::Unreadable)
        return fail("the existing file cannot be read");
    if (existing.status == IniLoadStatus::TooLarge)
        return fail("the existing file is larger than a settings file can be");

    storeSettings(existing.document, locale, settings, windows);
    const IniSaveResult saved = saveIniFile(file, existing.document);
    if (!saved.ok)
        return fail(saved.error);
    return result;
}

} // namespace tarvik
