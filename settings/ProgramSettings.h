#pragma once
// The program's settings and the settings file beside the executable.
//
// readSettings reads the file into ProgramSettings and WindowSettings (defaults for whatever is
// missing or malformed); writeSettings writes every key back, changing only the program's own
// keys in the file. Between the two, the windows bind to these records: they set their
// positions, column widths and fields from them after readSettings and store their current values
// into them before writeSettings.
//
// The main window's start-up replaces DirectionChangeDetection with false and SSSpeed with 10
// after readSettings, whatever the file holds; that is its rule, not the reader's.

#include "core/FileResult.h"
#include "core/MakerContact.h"
#include "core/NumberFormat.h"
#include "core/RetestSchedule.h"
#include "core/SafetyStandard.h"
#include "settings/IniDocument.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik {

// The settings record. Empty, false or zero until readSettings runs.
struct ProgramSettings {
    std::string helpFileName;         // from the language file (HMI/HelpFileName), not from here
    std::string lastDirectory;        // LastDir
    std::string lastPictureDirectory; // LastPicturesDir
    std::string driversFileName;      // DriversFileName
    std::string userName;             // only characters of the 8-bit code page (toAnsiCodePage)
    std::string companyName;          // likewise
    std::string language;
    bool directionChangeDetection = false;
    double standstillSpeed = 0; // mm/s
    bool soundEnabled = false;  // PlaySound
    // ReportChartPage: the report gets a page with the stop-time charts. Written only once it
    // was switched on (or the file has the key), so files of those who never use it stay as
    // they were.
    bool reportChartPage = false;
    std::string soundFile;
    // The standard the measured safety distance is computed under (SafetyStandard, its number).
    SafetyStandard standard = SafetyStandard::Iso13855;
    // The machine history warns when a machine's latest test time exceeds the one before by
    // more than this (TrendWarningPercent, in the range of core/ParameterRanges.h; anything else
    // reads as 10 and is written as 10).
    double trendWarningPercent = 10;
    // Re-test planning (core/RetestSchedule.h): RetestIntervalMonths 0 to 1200 and DueSoonDays
    // 0 to 3650; anything else reads as the default. Written, like SignaturePicture, only once
    // set to something other than the default (or when the file has the key).
    int retestIntervalMonths = kDefaultRetestIntervalMonths;
    int dueSoonDays = kDefaultDueSoonDays;
    // The tester's signature (a PNG or JPEG file) the report's sign-off block draws; empty for a
    // line to sign on. userName and companyName above are the tester and the company it names.
    std::string signaturePicture;
    // The maker's addresses shown by the about window: configuration read from [Settings]
    // MakerWebAddress and MakerEmail (defaults below), never written back.
    std::string makerWebAddress;
    std::string makerEmail;
};

// The driver installer in Drivers/Install: the serial bridge's setup program on Windows; elsewhere
// the script that gives the user access to the instrument's tty (the kernel has the driver).
#ifdef _WIN32
inline constexpr std::string_view kDefaultDriversFileName = "CDM20814_Setup.exe";
#else
inline constexpr std::string_view kDefaultDriversFileName = "install-udev-rule.sh";
#endif

struct WindowPosition {
    int left = 0;
    int top = 0;
};

// Values held by the windows, kept in the settings file.
struct WindowSettings {
    // Section "Windows Positions". The about window is centred each time and not stored.
    WindowPosition mainWindow;
    WindowPosition calculatorWindow;
    WindowPosition deviceSelectWindow;
    WindowPosition settingsWindow;
    WindowPosition imagesWindow;
    WindowPosition safetyAdvisor;
    // Section "Settings": the main window's release-distance field Edit_Distance (its text as
    // typed; one outside the release distance's range reads and is written as "100"), the check boxes CheckBox_Distance
    // and CheckBox_Speed, and the captions of Label_MachineID and Label_Note (copied into the device dialog's
    // Edit_MachineID and Edit_Note after reading).
    std::string autoReleaseDistance;
    bool autoReleaseByDistance = false;
    bool autoReleaseBySpeed = false;
    std::string lastMachineId;
    std::string lastNote;
    // Section "ListView": widths of columns 0 and 1 of the measured-values list LW_data.
    int numberColumnWidth = 0;
    int timeColumnWidth = 0;
};

// The folder LastDir and LastPicturesDir start at in a portable install, as they always have.
inline constexpr std::string_view kPortableDefaultDirectory = "C:\\";

// Reads every key in the order of the file's tables; a missing file, section or key, or a value
// that does not convert, gives the key's default. HelpFileName is left as it is.
// `defaultDirectory` is the default of LastDir and LastPicturesDir.
void readSettings(const IniDocument& ini, const NumberLocale& locale, ProgramSettings& settings,
    WindowSettings& windows, std::string_view defaultDirectory = kPortableDefaultDirectory);

// The same, from the settings file (a missing or unreadable file reads as empty).
void readSettings(const std::filesystem::path& settingsFile, const NumberLocale& locale, ProgramSettings& settings,
    WindowSettings& windows, std::string_view defaultDirectory = kPortableDefaultDirectory);

// Sets every key of the settings file in `ini`, in the order writeSettings writes them; every other
// line of `ini` stays as it is.
void storeSettings(
    IniDocument& ini, const NumberLocale& locale, const ProgramSettings& settings, const WindowSettings& windows);

// What a settings write did when it did not fail.
enum class SettingsWrite {
    Saved,
    SkippedNoExecutable, // the executable is gone from where it was started: nothing written
};

// Writes every key into `settingsFile` (see chooseSettingsFile), creating its folder when it
// is missing, while `executable` is still there. The existing file is read first so that its other sections, keys and
// comments stay; then the whole file is replaced at once, so a refused write leaves the old file as it was. A settings
// file that exists but cannot be read (or is too large) is not overwritten: that is a failure too. Never throws; the
// caller reports a failure and goes on ending the program. The error of a failure is "Unable to write to <settings
// file>", a line break and the system's reason.
FileResult<SettingsWrite> writeSettings(const std::filesystem::path& executable,
    const std::filesystem::path& settingsFile, const NumberLocale& locale, const ProgramSettings& settings,
    const WindowSettings& windows);

// The text as the 8-bit code page keeps it: characters it lacks become "?".
std::string toAnsiCodePage(std::string_view text);

} // namespace tarvik
