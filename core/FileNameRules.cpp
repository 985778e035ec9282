/*
 * Checks one path component against the Windows naming rules by its text alone and returns the
 * first problem found as a message for the user, or an empty string.
 */
#include "core/FileNameRules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvik {

std::string windowsFileNameProblem(std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty())
        return "the file name is empty";
    for (const char c : name) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return "the file name " + quoted + " contains a control character";
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return "a file name cannot contain any of the characters < > : \" / \\ | ? * (" + quoted + ")";
    }
    if (name.back() == ' ' || name.back() == '.')
        return "a file name cannot end with a space or a dot (" + quoted + ")";
    // The device names are reserved with any extension and with blanks before it.
    std::string stem(name.substr(0, name.find('.')));
    // "nul .txt" gives the stem "nul ", which becomes "nul" here and then matches as "NUL".
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
        [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    static constexpr std::array<std::string_view, 4> kDevices { "CON", "PRN", "AUX", "NUL" };
    // The length and digit tests let "COM0" and "COM10" through.
    const bool device = std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()
        || (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1'
            && stem[3] <= '9');
    if (device)
        return "the name " + quoted + " is reserved by Windows for a device; choose another name";
    return {};
}

} // namespace tarvik
