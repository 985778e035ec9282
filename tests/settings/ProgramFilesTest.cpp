/*
 * Tests where the program looks for its files: the settings file, the user's configuration folder
 * and the language files. The path functions work on the text of a path alone, as the fixed paths
 * under /opt show, while chooseSettingsFile() and availableLanguages() look at real files in a
 * scratch folder. An empty path means that there is no such place.
 */
#include "settings/ProgramFiles.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

TEST(ProgramFiles, SettingsFileIsBesideTheExecutable)
{
    EXPECT_EQ(settingsFilePath("/opt/tarvik/tarvik"), fs::path("/opt/tarvik/tarvik.ini"));
    EXPECT_EQ(settingsFilePath("/opt/tarvik/Tarvik.EXE"), fs::path("/opt/tarvik/Tarvik.ini"));
    // An .exe ending is replaced in any case of letters, but the .01 here belongs to the name: the
    // result must not be tarvik-5.ini.
    EXPECT_EQ(settingsFilePath("/opt/tarvik-5.01/tarvik-5.01"), fs::path("/opt/tarvik-5.01/tarvik-5.01.ini"));
}

TEST(ProgramFiles, SettingsStayBesideTheProgramUnlessItsFolderIsClosedToTheUser)
{
    test::ScratchDir dir;
    const fs::path executable = dir.path() / "program" / "tarvik";
    const fs::path configHome = dir.path() / "config";
    const fs::path beside = dir.path() / "program" / "tarvik.ini";
    const fs::path perUser = configHome / kUserSettingsFolderName / "tarvik.ini";
    struct Case {
        const char* what;
        bool settingsBeside;
        bool folderWritable;
        fs::path configHome;
        fs::path expected;
        bool perUser;
        bool installed = false;
    };
    // The installed mark decides first and leads to the per-user file. Without it, a writable
    // folder or a settings file already there keeps the settings beside the program. An empty
    // configuration home leaves that place as the last resort.
    const Case cases[] = {
        { "portable: a writable program folder", false, true, configHome, beside, false },
        { "portable: a settings file beside a closed folder", true, false, configHome, beside, false },
        { "portable: both", true, true, configHome, beside, false },
        { "package install: closed folder, no file beside", false, false, configHome, perUser, true },
        { "no home to keep the user's settings in", false, false, fs::path(), beside, false },
        // An installed program never writes into its folder, also when root could.
        { "installed: folder writable (root)", false, true, configHome, perUser, true, true },
        { "installed: a settings file left beside", true, true, configHome, perUser, true, true },
        { "installed: closed folder", false, false, configHome, perUser, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty program folder; a settings file or mark left by the case
        // before would change the choice.
        fs::remove_all(dir.path() / "program");
        fs::create_directories(dir.path() / "program");
        if (c.settingsBeside)
            test::writeFile(beside, "[Settings]\n");
        if (c.installed)
            test::writeFile(dir.path() / "program" / kInstalledMarkFileName, "installed\n");
        // Whether the folder is writable is passed in, so the outcome does not depend on the
        // account that runs the test.
        const SettingsFile chosen = chooseSettingsFile(executable, c.folderWritable, c.configHome);
        EXPECT_EQ(chosen.path, c.expected);
        EXPECT_EQ(chosen.perUser, c.perUser);
    }
}

TEST(ProgramFiles, UserConfigHomeFollowsXdgConfigHome)
{
    EXPECT_EQ(userConfigHome("/srv/cfg", "/home/anna"), fs::path("/srv/cfg"));
    EXPECT_EQ(userConfigHome(nullptr, "/home/anna"), fs::path("/home/anna/.config"));
    // A relative or empty XDG_CONFIG_HOME is not a configuration home.
    EXPECT_EQ(userConfigHome("cfg", "/home/anna"), fs::path("/home/anna/.config"));
    EXPECT_EQ(userConfigHome("", "/home/anna"), fs::path("/home/anna/.config"));
    // chooseSettingsFile() takes this empty path as having no home for per-user settings.
    EXPECT_EQ(userConfigHome(nullptr, nullptr), fs::path());
}

TEST(ProgramFiles, LanguageFilesAreInTheLanguagesFolder)
{
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "Deutsch"), fs::path("/opt/tarvik/Languages/Deutsch.ini"));
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", ""), fs::path("/opt/tarvik/Languages/.ini"));
    // Names that would leave the folder name no file.
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "../../etc/x"), fs::path());
    // Backslashes and drive prefixes are refused on every platform, not just where they separate
    // paths.
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "..\\x"), fs::path());
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "C:x"), fs::path());
}

TEST(ProgramFiles, ListsTheLanguageFiles)
{
    test::ScratchDir dir;
    test::writeFile(dir.path() / "English.ini", "");
    test::writeFile(dir.path() / "Deutsch.ini", "");
    test::writeFile(dir.path() / "readme.txt", "");
    // A folder with the right ending must not be listed as a language.
    fs::create_directory(dir.path() / "Folder.ini");
    std::vector<std::string> names = availableLanguages(dir.path());
    // Directory listings come in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Deutsch", "English" }));
    EXPECT_TRUE(availableLanguages(dir.path() / "missing").empty());
}

} // namespace
