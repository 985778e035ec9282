/*
 * Checks that loading a settings file keeps three outcomes apart: read, absent and unreadable. An
 * absent file is a success whose existed flag is false, while a folder in the file's place or an
 * oversized file is a failure with its own message.
 */
#include "settings/IniFileIo.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvik {
namespace {

TEST(IniFileIo, TellsAMissingFileFromOneThatCannotBeRead)
{
    test::ScratchDir dir;
    const auto file = [&](const char* name) { return dir.path() / name; };
    test::writeFile(file("small.ini"), "[Settings]\nLanguage=Deutsch\n");
    // One byte above the limit, so the size alone must make the load fail.
    test::writeFile(file("huge.ini"), std::string(kMaxIniFileBytes + 1, 'x'));
    std::filesystem::create_directory(file("folder.ini"));

    const FileResult<IniFileContents> small = loadIniFile(file("small.ini"));
    ASSERT_TRUE(small.ok()) << small.error();
    EXPECT_TRUE(small.value().existed);
    EXPECT_EQ(small.value().document.readString("settings", "language", ""), "Deutsch");

    const FileResult<IniFileContents> missing = loadIniFile(file("missing.ini"));
    ASSERT_TRUE(missing.ok()) << missing.error();
    EXPECT_FALSE(missing.value().existed);

    const struct {
        const char* name;
        const char* error;
    } failures[] = {
        { "folder.ini", "the existing file cannot be read" },
        { "huge.ini", "the existing file is larger than a settings file can be" },
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        const FileResult<IniFileContents> loaded = loadIniFile(file(failure.name));
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), failure.error);
        // A failed load still yields a document, one without keys, so a caller can go on to its
        // defaults.
        EXPECT_TRUE(iniDocumentOrEmpty(loaded).keyNames().empty());
    }
}

} // namespace
} // namespace tarvik
