/*
 * Checks how the tty backend fails on paths that are no terminal and how it finds a port by its
 * USB product text. Both tests work on temporary files named after the process, so they need no
 * hardware and parallel runs do not collide. The transport is used for the failing opens, while
 * the search is put to the backend directly.
 */
#include "device/TtyBackend.h"
#include "device/DeviceTransport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(TtyBackend, MissingOrNonTtyPathsFailCleanly)
{
    const fs::path file = fs::temp_directory_path() / ("tarvik-not-a-tty-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // backend opens the file.
    std::ofstream(file) << "plain file";
    for (const std::string& path : { file.string(), std::string("/nonexistent/ttyUSB9"), std::string("/dev/null") }) {
        SCOPED_TRACE(path);
        TtyBackend backend(path);
        DeviceTransport transport(backend);
        EXPECT_FALSE(transport.openAndConfigure());
        EXPECT_NE(transport.getQueueStatus(), DeviceOk);
        EXPECT_EQ(transport.read(6), 0u);
    }
    fs::remove(file);
}

// A sysfs tree like the kernel's: /sys/class/tty/NAME/device links into the device tree,
// whose USB device directory holds "product".
TEST(TtyBackend, FindsTheTtyByItsUsbProductString)
{
    const fs::path root = fs::temp_directory_path() / ("tarvik-sysfs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path devices = root / "devices";
    const auto usbDevice = [&](const std::string& name, const std::string& product) {
        const fs::path usb = devices / name;
        const fs::path interface = usb / (name + ":1.0") / "ttyUSB";
        fs::create_directories(interface);
        // The text lies two folders above the link's target and ends in a newline, so the search
        // has to climb and to trim.
        std::ofstream(usb / "product") << product << "\n";
        return interface;
    };
    const fs::path classTty = root / "class" / "tty";
    // A port without a device link, which the search must pass over.
    fs::create_directories(classTty / "ttyS0");
    fs::create_directories(classTty / "ttyUSB0");
    fs::create_directories(classTty / "ttyUSB1");
    fs::create_directory_symlink(usbDevice("1-1", "Other serial adapter"), classTty / "ttyUSB0" / "device");
    fs::create_directory_symlink(usbDevice("1-2", "Tarvik USB device"), classTty / "ttyUSB1" / "device");

    TtyBackend backend({}, classTty.string(), "/dev");
    EXPECT_EQ(backend.findPortByProduct("Tarvik USB device"), "/dev/ttyUSB1");
    EXPECT_EQ(backend.findPortByProduct("Missing"), "");
    // The tree names a device node that does not exist here: the open fails cleanly.
    DeviceHandle handle = 0;
    EXPECT_NE(backend.openByDescription("Tarvik USB device", handle), DeviceOk);
    fs::remove_all(root);
}

} // namespace
} // namespace tarvik
