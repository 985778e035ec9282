#include "core/SafetyStandard.h"

namespace tarvik {

const char* standardName(SafetyStandard standard)
{
    return standard == SafetyStandard::AnsiB11 ? "ANSI B11.19 / OSHA" : "ISO 13855:2010";
}

const char* standardIdentifier(SafetyStandard standard)
{
    return standard == SafetyStandard::AnsiB11 ? "ansi" : "iso";
}

std::optional<SafetyStandard> standardFromIdentifier(std::string_view name)
{
    if (name == "iso")
        return SafetyStandard::Iso13855;
    if (name == "ansi")
        return SafetyStandard::AnsiB11;
    return std::nullopt;
}

std::optional<SafetyStandard> standardFromNumber(int number)
{
    if (number == static_cast<int>(SafetyStandard::Iso13855))
        return SafetyStandard::Iso13855;
    if (number == static_cast<int>(SafetyStandard::AnsiB11))
        return SafetyStandard::AnsiB11;
    return std::nullopt;
}

} // namespace tarvik
