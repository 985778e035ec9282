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
    EXPECT_EQ(settingsFilePath("/opt/tarvik-5.01/tarvik-5.01"), fs::path("/opt/tarvik-5.01/tarvik-5.01.ini"));
}

TEST(ProgramFiles, LanguageFilesAreInTheLanguagesFolder)
{
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "Deutsch"), fs::path("/opt/tarvik/Languages/Deutsch.ini"));
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", ""), fs::path("/opt/tarvik/Languages/.ini"));
    // Names that would leave the folder name no file.
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "../../etc/x"), fs::path());
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "..\\x"), fs::path());
    EXPECT_EQ(languageFilePath("/opt/tarvik/tarvik", "C:x"), fs::path());
}

TEST(ProgramFiles, ListsTheLanguageFiles)
{
    test::ScratchDir dir;
    test::writeFile(dir.path() / "English.ini", "");
    test::writeFile(dir.path() / "Deutsch.ini", "");
    test::writeFile(dir.path() / "readme.txt", "");
    fs::create_directory(dir.path() / "Folder.ini");
    std::vector<std::string> names = availableLanguages(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Deutsch", "English" }));
    EXPECT_TRUE(availableLanguages(dir.path() / "missing").empty());
}

} // namespace
