// Where the settings are kept on Windows: beside a portable program, in %APPDATA%\Tarvik for
// an installed one or one in a folder the user may not write.

#include "settings/ProgramFiles.h"
#include "tests/core/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// APPDATA pointed at a folder of the test's own while it lives.
class ScopedAppData {
public:
    explicit ScopedAppData(const fs::path& folder)
    {
        if (const wchar_t* previous = ::_wgetenv(L"APPDATA"))
            m_previous = previous;
        ::_wputenv_s(L"APPDATA", folder.c_str());
    }
    ~ScopedAppData() { ::_wputenv_s(L"APPDATA", m_previous.c_str()); }
    ScopedAppData(const ScopedAppData&) = delete;
    ScopedAppData& operator=(const ScopedAppData&) = delete;

private:
    std::wstring m_previous;
};

TEST(WindowsSettings, PortableBesideTheProgramInstalledInAppData)
{
    test::SaveFolder folder;
    const fs::path appData = folder.path() / L"Roaming Prüfung";
    fs::create_directories(appData);
    const ScopedAppData scoped(appData);
    EXPECT_EQ(userConfigHome(), appData);

    const fs::path program = folder.path() / L"Tarvik portable";
    fs::create_directories(program);
    const fs::path executable = program / L"tarvik.exe";
    EXPECT_TRUE(isFolderWritable(program));

    const SettingsFile portable = settingsFileFor(executable);
    EXPECT_EQ(portable.path, program / L"tarvik.ini");
    EXPECT_FALSE(portable.perUser);

    // The installer's mark: the user's own settings, whoever starts it.
    test::writeBytes(program / kInstalledMarkFileName, "installed\r\n");
    const SettingsFile installed = settingsFileFor(executable);
    EXPECT_EQ(installed.path, appData / L"Tarvik" / L"tarvik.ini");
    EXPECT_TRUE(installed.perUser);
    // The probe for writability leaves nothing behind.
    EXPECT_EQ(test::folderEntries(program), std::vector<std::string> { kInstalledMarkFileName });
}

} // namespace
} // namespace tarvik
