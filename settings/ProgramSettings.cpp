/*
 * Carries the program's settings and window state between an INI document and two records,
 * ProgramSettings and WindowSettings. readSettings fills both, putting defaults in for missing or
 * unusable values; storeSettings sets the matching keys in a document that may hold others.
 * writeSettings joins the steps of a save: it loads the current file, stores into that document
 * and replaces the file, so entries this code does not set are carried along. The position table
 * and the range helpers serve both directions, which must agree on section, key and locale.
 */
#include "ProgramSettings.h"
#include "core/PathText.h"

#include "core/Cp1250.h"
#include "core/ParameterRanges.h"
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

// Reading and storing both walk this table, so a window added here is restored and saved without
// further code. Changing a key name makes positions in existing files read as the defaults.
constexpr PositionKey kPositionKeys[] = {
    { &WindowSettings::mainWindow, "MainWindowLeft", "MainWindowTop", { 100, 100 } },
    { &WindowSettings::calculatorWindow, "CalculatorWindowLeft", "CalculatorWindowTop", { 200, 100 } },
    { &WindowSettings::deviceSelectWindow, "DeviceSelectWindowLeft", "DeviceSelectWindowTop", { 200, 200 } },
    { &WindowSettings::settingsWindow, "SettingsWindowLeft", "SettingsWindowTop", { 200, 200 } },
    { &WindowSettings::imagesWindow, "ImagesWindowLeft", "ImagesWindowTop", { 200, 200 } },
    { &WindowSettings::safetyAdvisor, "SafetyAdvisorLeft", "SafetyAdvisorTop", { 200, 200 } },
};

constexpr double kDefaultTrendPercent = 10;
constexpr std::string_view kDefaultReleaseDistance = "100";

// A percentage outside its range is no setting: the default stands in for it, in the record and
// in the file.
double validTrendPercent(double percent)
{
    return isInRange(Parameter::TrendWarningPercent, percent) ? percent : kDefaultTrendPercent;
}

// Both ends belong to the range. A value outside is replaced, not moved to the nearest end: with
// the range 0 to 10 and fallback 5, 12 gives 5.
int integerInRange(int value, int lowest, int highest, int fallback)
{
    return value >= lowest && value <= highest ? value : fallback;
}

// The release distance field's text as the file keeps it: the text when it is a release distance
// the instrument takes (in the locale's form or the plain one older files have), else the default.
std::string validReleaseDistance(const std::string& text, const NumberLocale& locale)
{
    std::optional<double> value = parseNumber(text, locale);
    // The plain form is tried only when the locale's form fails to parse; a number that parses but
    // is out of range gets no second try.
    if (!value)
        value = parseNumber(text, NumberLocale { ".", "," });
    return value && isInRange(Parameter::ReleaseDistance, *value) ? text : std::string(kDefaultReleaseDistance);
}

} // namespace

std::string toAnsiCodePage(std::string_view text)
{
    // A round trip through Windows-1250: characters it holds come back the same, and others come
    // back as whatever utf8ToCp1250 put in their place. The result is UTF-8 again.
    return cp1250ToUtf8(utf8ToCp1250(text));
}

void readSettings(const IniDocument& ini, const NumberLocale& locale, ProgramSettings& settings,
    WindowSettings& windows, std::string_view defaultDirectory)
{
    for (const PositionKey& key : kPositionKeys) {
        WindowPosition& position = windows.*key.member;
        position.left = readIniInteger(ini, kPositions, key.leftKey, key.defaults.left);
        position.top = readIniInteger(ini, kPositions, key.topKey, key.defaults.top);
    }

    settings.language = ini.readString(kSettings, "Language", "English");
    settings.soundFile = ini.readString(kSettings, "SoundFile", "");
    settings.soundEnabled = readIniBool(ini, kSettings, "PlaySound", false);
    settings.reportChartPage = readIniBool(ini, kSettings, "ReportChartPage", false);
    settings.userName = toAnsiCodePage(ini.readString(kSettings, "UserName", ""));
    settings.companyName = toAnsiCodePage(ini.readString(kSettings, "CompanyName", ""));
    settings.directionChangeDetection = readIniBool(ini, kSettings, "DirectionChangeDetection", false);
    settings.standstillSpeed = readIniFloat(ini, kSettings, "SSSpeed", 10, locale);
    settings.lastDirectory = ini.readString(kSettings, "LastDir", defaultDirectory);
    settings.lastPictureDirectory = ini.readString(kSettings, "LastPicturesDir", defaultDirectory);
    windows.autoReleaseDistance
        = validReleaseDistance(ini.readString(kSettings, "AutoReleaseDistance", kDefaultReleaseDistance), locale);
    windows.autoReleaseByDistance = readIniBool(ini, kSettings, "AutoReleaseByDistance", false);
    windows.autoReleaseBySpeed = readIniBool(ini, kSettings, "AutoReleaseBySpeed", false);
    settings.driversFileName = ini.readString(kSettings, "DriversFileName", kDefaultDriversFileName);
    settings.makerWebAddress = ini.readString(kSettings, "MakerWebAddress", kDefaultMakerWebAddress);
    settings.makerEmail = ini.readString(kSettings, "MakerEmail", kDefaultMakerEmail);
    // An unknown number (a newer program's standard) reads as the default.
    settings.standard
        = standardFromNumber(readIniInteger(ini, kSettings, "SafetyStandard", 0)).value_or(SafetyStandard::Iso13855);
    settings.trendWarningPercent
        = validTrendPercent(readIniFloat(ini, kSettings, "TrendWarningPercent", kDefaultTrendPercent, locale));
    settings.retestIntervalMonths
        = integerInRange(readIniInteger(ini, kSettings, "RetestIntervalMonths", kDefaultRetestIntervalMonths), 0,
            kHighestRetestIntervalMonths, kDefaultRetestIntervalMonths);
    settings.dueSoonDays = integerInRange(readIniInteger(ini, kSettings, "DueSoonDays", kDefaultDueSoonDays), 0,
        kHighestDueSoonDays, kDefaultDueSoonDays);
    settings.signaturePicture = ini.readString(kSettings, "SignaturePicture", "");

    windows.numberColumnWidth = readIniInteger(ini, kListView, "NumberColumnWidth", 50);
    windows.timeColumnWidth = readIniInteger(ini, kListView, "TimeColumnWidth", 140);

    windows.lastMachineId = ini.readString(kSettings, "LastMachineID", "");
    windows.lastNote = ini.readString(kSettings, "LastNote", "");
}

void readSettings(const std::filesystem::path& settingsFile, const NumberLocale& locale, ProgramSettings& settings,
    WindowSettings& windows, std::string_view defaultDirectory)
{
    // An unreadable file reads as defaults here, just like a missing one; writeSettings treats it
    // as an error instead.
    readSettings(iniDocumentOrEmpty(loadIniFile(settingsFile)), locale, settings, windows, defaultDirectory);
}

// Changes the document only; the caller saves it. Keys are set one by one, so entries not named
// here are left alone. The records are const, so a value corrected for the file is not corrected
// in memory.
void storeSettings(
    IniDocument& ini, const NumberLocale& locale, const ProgramSettings& settings, const WindowSettings& windows)
{
    for (const PositionKey& key : kPositionKeys) {
        const WindowPosition& position = windows.*key.member;
        writeIniInteger(ini, kPositions, key.leftKey, position.left);
        writeIniInteger(ini, kPositions, key.topKey, position.top);
    }

    ini.setValue(kSettings, "Language", settings.language);
    ini.setValue(kSettings, "SoundFile", settings.soundFile);
    writeIniBool(ini, kSettings, "PlaySound", settings.soundEnabled);
    // Written when on, or when the key is already there. A file without the key stays without it
    // while the option is off, which reads as false anyway; with "1" in the file, switching off
    // must write "0" or the next read would turn it on again.
    if (settings.reportChartPage || ini.value(kSettings, "ReportChartPage"))
        writeIniBool(ini, kSettings, "ReportChartPage", settings.reportChartPage);
    ini.setValue(kSettings, "UserName", settings.userName);
    ini.setValue(kSettings, "CompanyName", settings.companyName);
    writeIniBool(ini, kSettings, "DirectionChangeDetection", settings.directionChangeDetection);
    writeIniFloat(ini, kSettings, "SSSpeed", settings.standstillSpeed, locale);
    ini.setValue(kSettings, "LastDir", settings.lastDirectory);
    ini.setValue(kSettings, "LastPicturesDir", settings.lastPictureDirectory);
    ini.setValue(kSettings, "AutoReleaseDistance", validReleaseDistance(windows.autoReleaseDistance, locale));
    writeIniBool(ini, kSettings, "AutoReleaseByDistance", windows.autoReleaseByDistance);
    writeIniBool(ini, kSettings, "AutoReleaseBySpeed", windows.autoReleaseBySpeed);
    ini.setValue(kSettings, "DriversFileName", settings.driversFileName);
    // The enumerator's number is what the file holds, turned back by standardFromNumber, so
    // existing numbers must not be reassigned.
    writeIniInteger(ini, kSettings, "SafetyStandard", static_cast<int>(settings.standard));
    writeIniFloat(ini, kSettings, "TrendWarningPercent", validTrendPercent(settings.trendWarningPercent), locale);
    const int interval
        = integerInRange(settings.retestIntervalMonths, 0, kHighestRetestIntervalMonths, kDefaultRetestIntervalMonths);
    // Compared after the range check, so an invalid interval counts as the default and adds no
    // key. An existing key is overwritten even with the default, or its old value would come back
    // at the next read.
    if (interval != kDefaultRetestIntervalMonths || ini.value(kSettings, "RetestIntervalMonths"))
        writeIniInteger(ini, kSettings, "RetestIntervalMonths", interval);
    const int dueSoon = integerInRange(settings.dueSoonDays, 0, kHighestDueSoonDays, kDefaultDueSoonDays);
    if (dueSoon != kDefaultDueSoonDays || ini.value(kSettings, "DueSoonDays"))
        writeIniInteger(ini, kSettings, "DueSoonDays", dueSoon);
    // An empty path is written over an existing entry, so that a removed signature picture stays
    // removed.
    if (!settings.signaturePicture.empty() || ini.value(kSettings, "SignaturePicture"))
        ini.setValue(kSettings, "SignaturePicture", settings.signaturePicture);

    writeIniInteger(ini, kListView, "NumberColumnWidth", windows.numberColumnWidth);
    writeIniInteger(ini, kListView, "TimeColumnWidth", windows.timeColumnWidth);

    ini.setValue(kSettings, "LastMachineID", windows.lastMachineId);
    ini.setValue(kSettings, "LastNote", windows.lastNote);
}

FileResult<SettingsWrite> writeSettings(const std::filesystem::path& executable,
    const std::filesystem::path& settingsFile, const NumberLocale& locale, const ProgramSettings& settings,
    const WindowSettings& windows)
{
    using Result = FileResult<SettingsWrite>;
    std::error_code error;
    // A success result, not a failure: callers must look at the value to learn that nothing was
    // saved. A path that cannot be checked counts as missing here.
    if (executable.empty() || !std::filesystem::exists(executable, error))
        return Result::success(SettingsWrite::SkippedNoExecutable);
    const std::filesystem::path& file = settingsFile;
    auto fail = [&](const std::string& detail) {
        return Result::failure("Unable to write to " + utf8Path(file) + "\n" + detail);
    };
    // A user's first save makes the folder of the per-user settings.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), error)) {
        // Makes missing parent levels as well. The error is tested, not the return value, which is
        // also false when the folder already exists, for instance made by another process
        // meanwhile.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return fail(error.message());
    }

    // Loaded afresh for the save, so the document holds what is in the file now. A missing file
    // gives an empty document, and the save creates it.
    FileResult<IniFileContents> existing = loadIniFile(file);
    // Going on with an empty document would replace the existing file and lose its other entries.
    if (!existing)
        return fail(existing.error());

    storeSettings(existing.value().document, locale, settings, windows);
    const FileStatus saved = saveIniFile(file, existing.value().document);
    if (!saved)
        return fail(saved.error());
    return Result::success(SettingsWrite::Saved);
}

} // namespace tarvik
