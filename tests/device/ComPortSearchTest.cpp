// Finding the instrument's COM port in what SetupAPI reports, from values recorded on Windows
// machines, and the port words TARVIK_PORT may hold.

#include "device/ComPortSearch.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Numbers 1 to 256 without leading zeros are accepted, with or without the device prefix, and come
// back as the bare name in upper case. A word with anything after the number is refused, as is a
// longer path that merely ends in a port name.
TEST(ComPortSearch, PortWords)
{
    struct Row {
        const char* word;
        const char* expected; // nullptr: not a COM port
    };
    const Row rows[] = {
        { "COM7", "COM7" },
        { "com12", "COM12" },
        { "\\\\.\\COM3", "COM3" },
        { "COM256", "COM256" },
        { "COM257", nullptr },
        { "COM0", nullptr },
        { "COM07", nullptr },
        { "COM", nullptr },
        { "COM7x", nullptr },
        { "COM7:", nullptr },
        { "LPT1", nullptr },
        { "sim", nullptr },
        { "/dev/ttyUSB0", nullptr },
        { "C:\\Windows\\win.ini", nullptr },
        { "\\\\.\\pipe\\COM7", nullptr },
        { "", nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const auto name = comPortName(row.word);
        // value_or turns a missing name into a failed comparison instead of a read from an empty
        // optional. In the other branch *name is evaluated only when the check fails, and then
        // there is a name.
        if (row.expected)
            EXPECT_EQ(name.value_or("(none)"), row.expected);
        else
            EXPECT_FALSE(name.has_value()) << *name;
    }
    // Windows needs the prefixed form to open ports above COM9.
    EXPECT_EQ(comDevicePath("COM12"), "\\\\.\\COM12");
}

TEST(ComPortSearch, FindsTheInstrumentsPort)
{
    // As recorded: a built-in port, a USB modem, two bridges of the same maker (another
    // product and the instrument) with the virtual COM port driver's device description.
    const std::vector<ComPortEntry> laptop = {
        { "", "Communications Port (COM1)", "COM1" },
        { "USB Modem", "USB Modem Port (COM4)", "COM4" },
        { "FT232R USB UART", "USB Serial Port (COM5)", "COM5" },
        { "Tarvik USB device", "USB Serial Port (COM7)", "COM7" },
    };
    // The friendly names of COM5 and COM7 differ in nothing but the port, so the match has to come
    // from the bus description, the first field.
    EXPECT_EQ(findInstrumentPort(laptop, "Tarvik USB device"), "COM7");

    struct Row {
        const char* name;
        std::vector<ComPortEntry> ports;
        const char* expected;
    };
    // The description must match whole and in the same case. Where it is empty, the friendly name
    // can match instead, but a port in its suffix must agree with PortName: COM3 against COM9
    // finds nothing. The result is the PortName, so an entry without a usable one gives an empty
    // string. With two matches list order decides, not the lower number.
    const Row rows[] = {
        { "no ports", {}, "" },
        { "no bus description, friendly name with its port", { { "", "Tarvik USB device (COM9)", "COM9" } }, "COM9" },
        { "friendly name alone", { { "", "Tarvik USB device", "COM10" } }, "COM10" },
        { "friendly name naming another port", { { "", "Tarvik USB device (COM3)", "COM9" } }, "" },
        { "a longer product name", { { "Tarvik USB device 2", "USB Serial Port (COM8)", "COM8" } }, "" },
        { "case counts", { { "tarvik usb device", "USB Serial Port (COM8)", "COM8" } }, "" },
        { "no PortName", { { "Tarvik USB device", "USB Serial Port", "" } }, "" },
        { "PortName that is no COM port", { { "Tarvik USB device", "Printer Port (LPT1)", "LPT1" } }, "" },
        { "PortName that is a path", { { "Tarvik USB device", "USB Serial Port", "C:\\x" } }, "" },
        { "two instruments: the first listed",
            { { "Tarvik USB device", "USB Serial Port (COM11)", "COM11" },
                { "Tarvik USB device", "USB Serial Port (COM6)", "COM6" } },
            "COM11" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(findInstrumentPort(row.ports, "Tarvik USB device"), row.expected);
    }
}

} // namespace
} // namespace tarvik
