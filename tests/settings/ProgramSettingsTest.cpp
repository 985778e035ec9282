/*
 * Tests how program and window settings are read from INI text and stored back, from a first start
 * without any values to a write that the system refuses. Tests of values stay in memory: read()
 * parses text and storeSettings() fills a document. The ProgramSettingsFile tests run
 * readSettings() and writeSettings() on real files in a scratch folder. Reading and storing need
 * the same NumberLocale, because decimal numbers are written with its decimal sign. Bad values
 * become defaults in both directions, and some keys stay out of the file until they are used.
 */
#include "settings/ProgramSettings.h"

#include "TestFiles.h"
#include "settings/IniFileIo.h"
#include "settings/ProgramFiles.h"

#include <gtest/gtest.h>

#include <optional>

#include <fstream>

using namespace tarvik;
using test::firstDifference;
namespace fs = std::filesystem;

namespace {

// The first sign is the decimal one: kGerman writes 12.5 as 12,5.
const NumberLocale kEnglish { ".", "," };
const NumberLocale kGerman { ",", "." };

// Keeps both halves together, since readSettings() fills them in one call and storeSettings()
// takes them in one.
struct Loaded {
    ProgramSettings settings;
    WindowSettings windows;
};

// A failed settings write reads "<message>\n<the system's reason>".
bool failed(const FileResult<SettingsWrite>& result)
{
    return !result.ok();
}
// Without a line break find() gives npos, and substr() then returns the whole text as the message.
std::string message(const FileResult<SettingsWrite>& result)
{
    return result.error().substr(0, result.error().find('\n'));
}
std::string detail(const FileResult<SettingsWrite>& result)
{
    const size_t lineEnd = result.error().find('\n');
    // The case without a line break needs its own branch: npos + 1 wraps round to 0, and the whole
    // message would come back as the reason.
    return lineEnd == std::string::npos ? std::string() : result.error().substr(lineEnd + 1);
}
// A failed write gives no status, so a comparison with an expected one fails instead of asking a
// failed result for its value.
std::optional<SettingsWrite> status(const FileResult<SettingsWrite>& result)
{
    return result ? std::optional(result.value()) : std::nullopt;
}

// Takes the text as the content of a settings file; empty text stands for a file without any keys.
Loaded read(std::string_view file, const NumberLocale& locale = kEnglish)
{
    Loaded loaded;
    readSettings(IniDocument::fromBytes(file), locale, loaded.settings, loaded.windows);
    return loaded;
}

TEST(ProgramSettings, FirstStartGivesEveryDefault)
{
    const Loaded loaded = read("");
    const ProgramSettings& s = loaded.settings;
    const WindowSettings& w = loaded.windows;
    EXPECT_EQ(s.language, "English");
    EXPECT_EQ(s.soundFile, "");
    EXPECT_FALSE(s.soundEnabled);
    EXPECT_EQ(s.userName, "");
    EXPECT_EQ(s.companyName, "");
    EXPECT_FALSE(s.directionChangeDetection);
    EXPECT_EQ(s.standstillSpeed, 10);
    EXPECT_EQ(s.lastDirectory, "C:\\");
    EXPECT_EQ(s.lastPictureDirectory, "C:\\");
#ifdef _WIN32
    EXPECT_EQ(s.driversFileName, "CDM20814_Setup.exe");
#else
    EXPECT_EQ(s.driversFileName, "install-udev-rule.sh");
#endif
    EXPECT_EQ(s.helpFileName, "");
    EXPECT_EQ(s.makerWebAddress, kDefaultMakerWebAddress);
    EXPECT_EQ(s.makerEmail, kDefaultMakerEmail);
    EXPECT_EQ(s.standard, SafetyStandard::Iso13855);
    EXPECT_EQ(s.trendWarningPercent, 10);

    const std::pair<WindowPosition, WindowPosition> positions[] = {
        { w.mainWindow, { 100, 100 } },
        { w.calculatorWindow, { 200, 100 } },
        { w.deviceSelectWindow, { 200, 200 } },
        { w.settingsWindow, { 200, 200 } },
        { w.imagesWindow, { 200, 200 } },
        { w.safetyAdvisor, { 200, 200 } },
    };
    for (const auto& [actual, expected] : positions) {
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
    }
    EXPECT_EQ(w.autoReleaseDistance, "100");
    EXPECT_FALSE(w.autoReleaseByDistance);
    EXPECT_FALSE(w.autoReleaseBySpeed);
    EXPECT_EQ(w.numberColumnWidth, 50);
    EXPECT_EQ(w.timeColumnWidth, 140);
    EXPECT_EQ(w.lastMachineId, "");
    EXPECT_EQ(w.lastNote, "");
}

TEST(ProgramSettings, ReadsValuesWithTheProfileRules)
{
    // Section and key names match in any case of letters, so playsound under [settings] is found
    // as PlaySound. Each value then converts by the kind of its field: 2 is not zero and reads as
    // true, yes is no number and leaves false, and the word left or an empty value leaves the
    // default position 200 and width 140.
    const Loaded loaded = read("[settings]\n"
                               "playsound=2\n"
                               "DirectionChangeDetection=yes\n"
                               "SSSpeed=25.5\n"
                               "AutoReleaseDistance=\"12 mm\"\n"
                               "LastMachineID=  Press 4  \n"
                               "UserName=Jiří Nováček 李\n"
                               "[WINDOWS POSITIONS]\n"
                               "MainWindowLeft=0x20\n"
                               "MainWindowTop=-5\n"
                               "CalculatorWindowLeft=left\n"
                               "[ListView]\n"
                               "TimeColumnWidth=\n",
        kGerman);
    EXPECT_TRUE(loaded.settings.soundEnabled);
    EXPECT_FALSE(loaded.settings.directionChangeDetection);
    EXPECT_EQ(loaded.settings.standstillSpeed, 10);       // a point under a comma locale does not convert
    EXPECT_EQ(loaded.windows.autoReleaseDistance, "100"); // "12 mm" is no release distance
    // Blanks around an unquoted value are dropped, while those inside it stay.
    EXPECT_EQ(loaded.windows.lastMachineId, "Press 4");
    EXPECT_EQ(loaded.settings.userName, "Jiří Nováček ?"); // kept in the 8-bit code page
    EXPECT_EQ(loaded.windows.mainWindow.left, 32);
    EXPECT_EQ(loaded.windows.mainWindow.top, -5);
    EXPECT_EQ(loaded.windows.calculatorWindow.left, 200);
    EXPECT_EQ(loaded.windows.timeColumnWidth, 140);
    // The key refused above converts once its decimal sign is that of the locale.
    EXPECT_EQ(read("[Settings]\nSSSpeed=25,5\n", kGerman).settings.standstillSpeed, 25.5);
    // The standard by its number; one this program does not know reads as ISO 13855.
    EXPECT_EQ(read("[Settings]\nSafetyStandard=1\n").settings.standard, SafetyStandard::AnsiB11);
    EXPECT_EQ(read("[Settings]\nSafetyStandard=2\n").settings.standard, SafetyStandard::Iso13855);
    EXPECT_EQ(read("[Settings]\nSafetyStandard=ansi\n").settings.standard, SafetyStandard::Iso13855);
    // The trend warning's percentage in the user's number format; outside 0 < p <= 1000 it reads as 10.
    EXPECT_EQ(read("[Settings]\nTrendWarningPercent=7,5\n", kGerman).settings.trendWarningPercent, 7.5);
    EXPECT_EQ(read("[Settings]\nTrendWarningPercent=1000\n").settings.trendWarningPercent, 1000);
    // 0 and 1001 lie just outside the two ends. The words nan and inf are numbers to strtod, so a
    // conversion that succeeds is not enough; the range has to be checked as well.
    for (const char* bad : { "0", "-1", "-5x", "1001", "nan", "inf", "x" })
        EXPECT_EQ(read("[Settings]\nTrendWarningPercent=" + std::string(bad) + "\n").settings.trendWarningPercent, 10)
            << bad;
}

// Values for the tests of the file layout and of the round trip, most of them different from the
// defaults. A field left at its default would pass the round trip even if it were never stored.
// The planning and signature keys must differ from their defaults to be written at all.
Loaded changedValues()
{
    Loaded v = read("");
    v.settings.language = "Deutsch";
    v.settings.soundFile = "/usr/share/sounds/beep.wav";
    v.settings.soundEnabled = true;
    v.settings.userName = "Jiří";
    v.settings.companyName = "Müller & Söhne";
    v.settings.standstillSpeed = 12.5;
    v.settings.lastDirectory = "/home/jiri/projects";
    v.settings.standard = SafetyStandard::AnsiB11;
    v.settings.trendWarningPercent = 12.5;
    v.settings.retestIntervalMonths = 6;
    v.settings.dueSoonDays = 14;
    v.settings.signaturePicture = "/home/jiri/Unterschrift.png";
    // The layout test expects no key for this text, so it must not turn up in the file.
    v.settings.helpFileName = "not stored";
    v.windows.mainWindow = { 10, 20 };
    // Window positions may be negative, as they are on a screen to the left of the main one, and
    // must not be taken for bad values.
    v.windows.safetyAdvisor = { -300, 40 };
    v.windows.autoReleaseDistance = "250";
    v.windows.autoReleaseBySpeed = true;
    v.windows.numberColumnWidth = 61;
    v.windows.lastMachineId = "Press 4";
    // The outer blanks would be lost on reading, so the writer puts a further pair of quotes
    // around the note. Reading takes off that outer pair alone, which leaves the inner quotes and
    // the blanks as they were.
    v.windows.lastNote = " spaced \"note\" ";
    return v;
}

// A value outside its range is no setting: it reads as the default, and a bad value held in
// memory (the release distance field as typed) is never written.
TEST(ProgramSettings, BadValuesReadAsDefaultAndAreNeverWritten)
{
    struct Case {
        const char* file;
        const char* releaseDistance;
    };
    // A release distance is a whole number from 0 to 8000, both ends included. Text that merely
    // starts with a number, such as -30abc, is refused as a whole, and so is a fraction such as
    // 12.5.
    const Case reads[] = {
        { "AutoReleaseDistance=250", "250" },
        { "AutoReleaseDistance=0", "0" },
        { "AutoReleaseDistance=8000", "8000" },
        { "AutoReleaseDistance=-30abc", "100" },
        { "AutoReleaseDistance=-30", "100" },
        { "AutoReleaseDistance=8001", "100" },
        { "AutoReleaseDistance=12.5", "100" },
        { "AutoReleaseDistance=", "100" },
    };
    for (const Case& c : reads)
        EXPECT_EQ(read(std::string("[Settings]\n") + c.file + "\n").windows.autoReleaseDistance, c.releaseDistance)
            << c.file;

    // Values set in memory have not passed the checks made on reading, so storeSettings() has to
    // make them again.
    for (const char* typed : { "-30abc", "-30", "abc", "1e9" }) {
        Loaded v = read("");
        v.windows.autoReleaseDistance = typed;
        v.settings.trendWarningPercent = -5;
        IniDocument ini;
        storeSettings(ini, kEnglish, v.settings, v.windows);
        // The key is still written, with the default in place of the bad text.
        EXPECT_EQ(ini.value("Settings", "AutoReleaseDistance"), "100") << typed;
        EXPECT_EQ(ini.value("Settings", "TrendWarningPercent"), "10") << typed;
    }
}

TEST(ProgramSettings, MakerAddressesAreReadButNeverWritten)
{
    const Loaded loaded = read(
        "[settings]\r\nmakerwebaddress=https://service.example/tarvik\r\nMakerEmail=\"help@service.example\"\r\n");
    EXPECT_EQ(loaded.settings.makerWebAddress, "https://service.example/tarvik");
    EXPECT_EQ(loaded.settings.makerEmail, "help@service.example");

    // Starts empty, so an address found in it afterwards could have come from storeSettings()
    // alone. As the addresses are not stored, a file without these keys goes on following the
    // built-in defaults.
    IniDocument ini;
    storeSettings(ini, kEnglish, loaded.settings, loaded.windows);
    EXPECT_FALSE(ini.value("Settings", "MakerWebAddress"));
    EXPECT_FALSE(ini.value("Settings", "MakerEmail"));
}

// The chart page of the report: off unless the file says so; a file that never had the key
// gets none, so the settings of those who do not use it stay as they were.
TEST(ProgramSettings, ReportChartPageIsWrittenOnlyOnceUsed)
{
    EXPECT_FALSE(read("").settings.reportChartPage);
    EXPECT_TRUE(read("[Settings]\r\nReportChartPage=1\r\n").settings.reportChartPage);
    struct Case {
        const char* file;
        bool on;
        // The text expected under the key after storing; without a value the key must be absent.
        std::optional<std::string> written;
    };
    // The two cases with the page off and a key in the file show that the key is set to 0 and not
    // removed. Without a key, off writes nothing and on writes 1.
    const Case cases[] = {
        { "", false, std::nullopt },
        { "", true, "1" },
        { "[Settings]\r\nReportChartPage=1\r\n", false, "0" },
        { "[settings]\r\nreportchartpage=0\r\n", false, "0" },
    };
    for (const Case& c : cases) {
        Loaded v = read(c.file);
        v.settings.reportChartPage = c.on;
        // Has to start from the same text as the settings, because a key already in the document
        // decides whether off is written as 0 or left out.
        IniDocument ini = IniDocument::fromBytes(c.file);
        storeSettings(ini, kEnglish, v.settings, v.windows);
        EXPECT_EQ(ini.value("Settings", "ReportChartPage"), c.written) << c.file << c.on;
    }
}

TEST(ProgramSettings, WritesANewFileInTheSavingOrder)
{
    const Loaded v = changedValues();
    IniDocument ini;
    storeSettings(ini, kGerman, v.settings, v.windows);
    // With no file to follow, sections and keys stand in the order in which they are stored, and a
    // blank line parts the sections. The German locale shows in SSSpeed and TrendWarningPercent,
    // both 12,5. The name of the drivers file depends on the platform, so its constant is joined
    // in.
    const std::string expected = "[Windows Positions]\r\n"
                                 "MainWindowLeft=10\r\n"
                                 "MainWindowTop=20\r\n"
                                 "CalculatorWindowLeft=200\r\n"
                                 "CalculatorWindowTop=100\r\n"
                                 "DeviceSelectWindowLeft=200\r\n"
                                 "DeviceSelectWindowTop=200\r\n"
                                 "SettingsWindowLeft=200\r\n"
                                 "SettingsWindowTop=200\r\n"
                                 "ImagesWindowLeft=200\r\n"
                                 "ImagesWindowTop=200\r\n"
                                 "SafetyAdvisorLeft=-300\r\n"
                                 "SafetyAdvisorTop=40\r\n"
                                 "\r\n"
                                 "[Settings]\r\n"
                                 "Language=Deutsch\r\n"
                                 "SoundFile=/usr/share/sounds/beep.wav\r\n"
                                 "PlaySound=1\r\n"
                                 "UserName=Jiří\r\n"
                                 "CompanyName=Müller & Söhne\r\n"
                                 "DirectionChangeDetection=0\r\n"
                                 "SSSpeed=12,5\r\n"
                                 "LastDir=/home/jiri/projects\r\n"
                                 "LastPicturesDir=C:\\\r\n"
                                 "AutoReleaseDistance=250\r\n"
                                 "AutoReleaseByDistance=0\r\n"
                                 "AutoReleaseBySpeed=1\r\n"
                                 "DriversFileName="
        + std::string(kDefaultDriversFileName)
        + "\r\n"
          "SafetyStandard=1\r\n"
          "TrendWarningPercent=12,5\r\n"
          "RetestIntervalMonths=6\r\n"
          "DueSoonDays=14\r\n"
          "SignaturePicture=/home/jiri/Unterschrift.png\r\n"
          "LastMachineID=Press 4\r\n"
          "LastNote=\" spaced \"note\" \"\r\n"
          "\r\n"
          "[ListView]\r\n"
          "NumberColumnWidth=61\r\n"
          "TimeColumnWidth=140\r\n";
    // Compares the whole content, so a moved key, a lost blank line or a changed line end fails as
    // well as a wrong value.
    EXPECT_EQ(firstDifference(ini.toBytes(), expected), "");
}

// The re-test planning: out-of-range numbers read as the defaults, and a file of someone who
// never changed them gets no keys.
TEST(ProgramSettings, RetestPlanningKeysAreCheckedAndWrittenOnlyOnceUsed)
{
    // Zero is a valid setting for both numbers and must not be taken for a missing one; the upper
    // ends are 1200 and 3650. 9999999999 does not fit an int and reads as the default, just as
    // text does.
    const struct {
        const char* file;
        int interval;
        int dueSoon;
    } reads[] = {
        { "", 12, 30 },
        { "[Settings]\r\nRetestIntervalMonths=0\r\nDueSoonDays=0\r\n", 0, 0 },
        { "[Settings]\r\nRetestIntervalMonths=1200\r\nDueSoonDays=3650\r\n", 1200, 3650 },
        { "[Settings]\r\nRetestIntervalMonths=1201\r\nDueSoonDays=-1\r\n", 12, 30 },
        { "[Settings]\r\nRetestIntervalMonths=x\r\nDueSoonDays=9999999999\r\n", 12, 30 },
    };
    for (const auto& c : reads) {
        const Loaded v = read(c.file);
        EXPECT_EQ(v.settings.retestIntervalMonths, c.interval) << c.file;
        EXPECT_EQ(v.settings.dueSoonDays, c.dueSoon) << c.file;
    }
    Loaded v = read("");
    IniDocument ini;
    storeSettings(ini, kEnglish, v.settings, v.windows);
    for (const char* key : { "RetestIntervalMonths", "DueSoonDays", "SignaturePicture" })
        EXPECT_FALSE(ini.value("Settings", key)) << key;
    v.settings.retestIntervalMonths = -3; // a bad value in memory is written as the default
    v.settings.dueSoonDays = 7;
    storeSettings(ini, kEnglish, v.settings, v.windows);
    // The -3 counts as the default 12, and a default is left out while the document has no such
    // key. The 7 differs from the default 30, so its key appears.
    EXPECT_FALSE(ini.value("Settings", "RetestIntervalMonths"));
    EXPECT_EQ(ini.value("Settings", "DueSoonDays"), "7");
}

TEST(ProgramSettings, RoundTripsEveryValue)
{
    // Runs with both decimal signs, since 12.5 has to come back exactly whether it was stored as
    // 12.5 or as 12,5.
    for (const NumberLocale& locale : { kEnglish, kGerman }) {
        const Loaded v = changedValues();
        IniDocument ini;
        storeSettings(ini, locale, v.settings, v.windows);
        Loaded back;
        // This field is neither stored nor read, so a value set beforehand must survive
        // readSettings().
        back.settings.helpFileName = "kept";
        // Goes through bytes and a new parse, so quoting, encoding and line ends are part of the
        // round trip too.
        readSettings(IniDocument::fromBytes(ini.toBytes()), locale, back.settings, back.windows);

        ProgramSettings expected = v.settings;
        expected.helpFileName = "kept";
        // Ties the fields into one tuple of references, so a single comparison covers them and
        // both structs must live until it is done. A new setting has to be added here and in
        // changedValues(), or its loss would go unnoticed.
        const auto fields = [](const ProgramSettings& s) {
            return std::tie(s.helpFileName, s.lastDirectory, s.lastPictureDirectory, s.driversFileName, s.userName,
                s.companyName, s.language, s.directionChangeDetection, s.standstillSpeed, s.soundEnabled, s.soundFile,
                s.standard, s.trendWarningPercent, s.retestIntervalMonths, s.dueSoonDays, s.signaturePicture);
        };
        EXPECT_EQ(fields(back.settings), fields(expected));
        // Positions are taken apart into left and top, so the comparison does not depend on
        // WindowPosition having an equality operator.
        const auto windowFields = [](const WindowSettings& w) {
            return std::tie(w.mainWindow.left, w.mainWindow.top, w.calculatorWindow.left, w.calculatorWindow.top,
                w.deviceSelectWindow.left, w.deviceSelectWindow.top, w.settingsWindow.left, w.settingsWindow.top,
                w.imagesWindow.left, w.imagesWindow.top, w.safetyAdvisor.left, w.safetyAdvisor.top,
                w.autoReleaseDistance, w.autoReleaseByDistance, w.autoReleaseBySpeed, w.lastMachineId, w.lastNote,
                w.numberColumnWidth, w.timeColumnWidth);
        };
        EXPECT_EQ(windowFields(back.windows), windowFields(v.windows));
    }
}

// Gives each test a scratch folder of its own with a small file in the place of the executable.
// What the file holds does not matter, but it has to exist, because writeSettings() skips the
// write without it.
class ProgramSettingsFile : public ::testing::Test {
protected:
    ProgramSettingsFile()
        : m_executable(m_dir.path() / "tarvik")
    {
        test::writeFile(m_executable, "program");
    }

    // Must stay above m_executable: members are initialised in the order of their declaration, and
    // that path is built from this folder.
    test::ScratchDir m_dir;
    fs::path m_executable;
};

TEST_F(ProgramSettingsFile, SavingKeepsForeignSectionsKeysAndComments)
{
    const fs::path file = settingsFilePath(m_executable);
    // A file with a comment, a foreign section, a foreign key, lower-case names and an order of
    // its own, each of which has to survive the save.
    test::writeFile(file,
        "; written by hand\r\n"
        "[Device]\r\n"
        "Port=/dev/ttyUSB1\r\n"
        "\r\n"
        "[settings]\r\n"
        "language=Deutsch\r\n"
        "MyOwnKey=keep me\r\n"
        "ssspeed=25\r\n"
        "\r\n"
        "[ListView]\r\n"
        "TimeColumnWidth=99\r\n");
    Loaded v;
    readSettings(file, kEnglish, v.settings, v.windows);
    EXPECT_EQ(v.settings.language, "Deutsch");
    EXPECT_EQ(v.settings.standstillSpeed, 25);
    v.settings.standstillSpeed = 10; // what start-up does
    const FileResult<SettingsWrite> result
        = writeSettings(m_executable, settingsFilePath(m_executable), kEnglish, v.settings, v.windows);
    ASSERT_FALSE(failed(result)) << detail(result);

    // Known keys change in place and keep their spelling, so ssspeed stays where it was and turns
    // from 25 to 10. Missing keys go to the end of their section, before its blank line, and the
    // missing [Windows Positions] goes to the end of the file. That is why the order differs from
    // that of a new file. The report, planning and signature keys are at their defaults and stay
    // out.
    const std::string expected = "; written by hand\r\n"
                                 "[Device]\r\n"
                                 "Port=/dev/ttyUSB1\r\n"
                                 "\r\n"
                                 "[settings]\r\n"
                                 "language=Deutsch\r\n"
                                 "MyOwnKey=keep me\r\n"
                                 "ssspeed=10\r\n"
                                 "SoundFile=\r\n"
                                 "PlaySound=0\r\n"
                                 "UserName=\r\n"
                                 "CompanyName=\r\n"
                                 "DirectionChangeDetection=0\r\n"
                                 "LastDir=C:\\\r\n"
                                 "LastPicturesDir=C:\\\r\n"
                                 "AutoReleaseDistance=100\r\n"
                                 "AutoReleaseByDistance=0\r\n"
                                 "AutoReleaseBySpeed=0\r\n"
                                 "DriversFileName="
        + std::string(kDefaultDriversFileName)
        + "\r\n"
          "SafetyStandard=0\r\n"
          "TrendWarningPercent=10\r\n"
          "LastMachineID=\r\n"
          "LastNote=\r\n"
          "\r\n"
          "[ListView]\r\n"
          "TimeColumnWidth=99\r\n"
          "NumberColumnWidth=50\r\n"
          "\r\n"
          "[Windows Positions]\r\n"
          "MainWindowLeft=100\r\n"
          "MainWindowTop=100\r\n"
          "CalculatorWindowLeft=200\r\n"
          "CalculatorWindowTop=100\r\n"
          "DeviceSelectWindowLeft=200\r\n"
          "DeviceSelectWindowTop=200\r\n"
          "SettingsWindowLeft=200\r\n"
          "SettingsWindowTop=200\r\n"
          "ImagesWindowLeft=200\r\n"
          "ImagesWindowTop=200\r\n"
          "SafetyAdvisorLeft=200\r\n"
          "SafetyAdvisorTop=200\r\n";
    EXPECT_EQ(firstDifference(test::readFile(file), expected), "");
}

TEST_F(ProgramSettingsFile, NothingIsWrittenWhenTheExecutableIsGone)
{
    // A missing executable is no error: the call succeeds with a status of its own and must leave
    // no settings file behind.
    fs::remove(m_executable);
    const Loaded v = read("");
    EXPECT_EQ(status(writeSettings(m_executable, settingsFilePath(m_executable), kEnglish, v.settings, v.windows)),
        SettingsWrite::SkippedNoExecutable);
    EXPECT_FALSE(fs::exists(settingsFilePath(m_executable)));
}

TEST_F(ProgramSettingsFile, AFileThatCannotBeReadIsNotOverwritten)
{
    const fs::path file = settingsFilePath(m_executable);
    // Too large to be loaded. Saving merges the settings into what the file already holds, so
    // without reading it first a write would lose that content; the call has to fail and leave the
    // bytes alone.
    const std::string huge(kMaxIniFileBytes + 10, 'x');
    test::writeFile(file, huge);
    const Loaded v = read("");
    const FileResult<SettingsWrite> result
        = writeSettings(m_executable, settingsFilePath(m_executable), kEnglish, v.settings, v.windows);
    EXPECT_TRUE(failed(result));
    EXPECT_EQ(message(result), "Unable to write to " + file.string());
    EXPECT_EQ(test::readFile(file), huge);

    fs::remove(file);
    // A folder under the file's name exists but cannot be read, so it must count as a failure and
    // not as a missing file that may be created.
    fs::create_directory(file);
    EXPECT_TRUE(failed(writeSettings(m_executable, settingsFilePath(m_executable), kEnglish, v.settings, v.windows)));
}

TEST_F(ProgramSettingsFile, ARefusedWriteIsReportedAndKeepsTheOldFile)
{
    const fs::path file = settingsFilePath(m_executable);
    test::writeFile(file, "[Settings]\nLanguage=Deutsch\n");
    Loaded v = read("");
    // A trial first: the folder is closed and a probe file opened in it, which shows whether the
    // permissions bind this account at all. If they do not, the refusal cannot be provoked this
    // way and the block below is skipped.
    fs::permissions(m_dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root, and Windows (which keeps no such folder modes), may still write there.
    const bool folderClosed = !std::ofstream(m_dir.path() / "probe").is_open();
    // A probe that was created proves the folder writable, so it can be removed here; otherwise
    // there is nothing to remove, which remove() accepts.
    fs::remove(m_dir.path() / "probe");
    fs::permissions(m_dir.path(), fs::perms::owner_all);
    if (folderClosed) {
        fs::permissions(m_dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        // With the file read-only as well, neither writing into it nor putting a new file in its
        // place can succeed.
        fs::permissions(file, fs::perms::owner_read);
        const FileResult<SettingsWrite> result
            = writeSettings(m_executable, settingsFilePath(m_executable), kEnglish, v.settings, v.windows);
        // The folder is opened again before the checks, since nothing in it can be deleted while
        // it is closed.
        fs::permissions(m_dir.path(), fs::perms::owner_all);
        EXPECT_TRUE(failed(result));
        EXPECT_EQ(message(result), "Unable to write to " + file.string());
        EXPECT_FALSE(detail(result).empty());
        EXPECT_EQ(test::readFile(file), "[Settings]\nLanguage=Deutsch\n");
    }
    // A folder nobody may create files in, root included.
    const fs::path procFile = "/proc/version";
    // This file plays the executable. It exists, so the write is not skipped, and the settings
    // file would have to be created in /proc. Systems without it leave this part out.
    if (fs::exists(procFile)) {
        const FileResult<SettingsWrite> result
            = writeSettings(procFile, settingsFilePath(procFile), kEnglish, v.settings, v.windows);
        EXPECT_TRUE(failed(result));
        EXPECT_EQ(message(result), "Unable to write to /proc/version.ini");
    }
}

TEST_F(ProgramSettingsFile, APerUserFileStartsFromDefaultsAndMakesItsFolder)
{
    // The settings of a portable install beside the program are not the user's.
    test::writeFile(settingsFilePath(m_executable), "[Settings]\nLanguage=Deutsch\nLastDir=/media/stick\n");
    // Neither config nor the folder below it exists yet, so writeSettings() has to make both.
    const fs::path file = m_dir.path() / "config" / "tarvik" / "tarvik.ini";
    Loaded v;
    // The last argument is the folder used where the file names none, here for both last folders.
    // The language stays English although the file beside the program says Deutsch, because the
    // given path alone is read.
    readSettings(file, kEnglish, v.settings, v.windows, "/home/anna/Documents");
    EXPECT_EQ(v.settings.language, "English");
    EXPECT_EQ(v.settings.lastDirectory, "/home/anna/Documents");
    EXPECT_EQ(v.settings.lastPictureDirectory, "/home/anna/Documents");

    const FileResult<SettingsWrite> result = writeSettings(m_executable, file, kEnglish, v.settings, v.windows);
    ASSERT_FALSE(failed(result)) << detail(result);
    Loaded back;
    // The other folder passed here must not show up: what was stored goes before the default.
    readSettings(file, kEnglish, back.settings, back.windows, "elsewhere");
    EXPECT_EQ(back.settings.lastDirectory, "/home/anna/Documents");
    EXPECT_EQ(test::readFile(settingsFilePath(m_executable)), "[Settings]\nLanguage=Deutsch\nLastDir=/media/stick\n");
}

TEST_F(ProgramSettingsFile, APerUserFileWhoseFolderCannotBeMadeIsReported)
{
    // A file where the folder "tarvik" should be: the folder cannot be made, even by root.
    const fs::path configHome = m_dir.path() / "config";
    fs::create_directories(configHome);
    test::writeFile(configHome / "tarvik", "not a folder");
    // The path runs through the plain file, so the failure comes while the folder is being made,
    // before any settings are written. It is still reported under the path of the settings file,
    // with the system's reason after the line break.
    const fs::path file = configHome / "tarvik" / "tarvik.ini";
    const Loaded v = read("");
    const FileResult<SettingsWrite> result = writeSettings(m_executable, file, kEnglish, v.settings, v.windows);
    EXPECT_TRUE(failed(result));
    EXPECT_EQ(message(result), "Unable to write to " + file.string());
    EXPECT_FALSE(detail(result).empty());
    EXPECT_EQ(test::readFile(configHome / "tarvik"), "not a folder");
}

TEST(ProgramSettings, AnsiCodePageKeepsWhatItCanHold)
{
    EXPECT_EQ(toAnsiCodePage("Łódź Müller"), "Łódź Müller");
    // The code page has é but not ñ. Each character it lacks becomes one question mark, however
    // many bytes it takes in UTF-8: the last two take six bytes and give two marks.
    EXPECT_EQ(toAnsiCodePage("José Ñandú 東京"), "José ?andú ??");
}

} // namespace
