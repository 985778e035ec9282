/*
 * Checks that device settings are read from an ini document, with a missing port read as empty,
 * and written into an existing file without losing its other section.
 */
#include "settings/DeviceSettings.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

TEST(DeviceSettings, ReadsPortAndBackend)
{
    const DeviceSettings none = readDeviceSettings(IniDocument());
    EXPECT_EQ(none.port, "");
    EXPECT_FALSE(none.usesSimulator());

    // Section and key names differ in case from the [Device], Port and Backend that the writer
    // produces, yet must match.
    const DeviceSettings set
        = readDeviceSettings(IniDocument::fromBytes("[device]\nport = /dev/ttyUSB0\nBACKEND=Simulator\n"));
    EXPECT_EQ(set.port, "/dev/ttyUSB0");
    EXPECT_TRUE(set.usesSimulator());
}

TEST(DeviceSettings, WritesIntoTheSettingsFile)
{
    test::ScratchDir dir;
    const auto file = dir.path() / "tarvik.ini";
    test::writeFile(file, "[Settings]\nLanguage=Deutsch\n");
    ASSERT_TRUE(writeDeviceSettings(file, DeviceSettings { "/dev/ttyACM0", "" }).ok());
    EXPECT_EQ(test::readFile(file), "[Settings]\nLanguage=Deutsch\n\n[Device]\nPort=/dev/ttyACM0\nBackend=\n");
    EXPECT_EQ(readDeviceSettings(file).port, "/dev/ttyACM0");
    EXPECT_FALSE(writeDeviceSettings(dir.path() / "missing" / "x.ini", DeviceSettings {}).ok());
}

} // namespace
