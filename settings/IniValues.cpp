/*
 * Maps numbers and flags to the text of an INI document and back. Reads fetch the text with
 * IniDocument::value and convert it, falling back to the caller's default when the key is missing
 * or the text does not convert; booleans go through the integer path. Writes format the value and
 * pass it to setValue.
 */
#include "IniValues.h"

#include <cstdint>
#include <limits>
#include <string>

namespace tarvik {

std::optional<int> parseIniInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A bare "0x" is too short for this branch and fails below on the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        // Leading zeros count towards the eight digits, so 0x000000001 is refused.
        if (text.size() > 8)
            return std::nullopt;
        uint32_t bits = 0;
        for (char c : text) {
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            bits = (bits << 4) | static_cast<uint32_t>(digit);
        }
        const auto value = static_cast<int32_t>(bits);
        // -0x80000000 has no positive counterpart; wrap like the 32-bit arithmetic it stands for.
        return negative ? static_cast<int32_t>(0u - bits) : value;
    }
    // Reached by empty text and by a sign alone.
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing value. The limit is one above
        // the highest int so that -2147483648 can pass before its sign is applied; the same digits
        // without a minus are refused by the range check below.
        if (value > int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

int readIniInteger(const IniDocument& ini, std::string_view section, std::string_view key, int defaultValue)
{
    const std::optional<std::string> text = ini.value(section, key);
    if (!text)
        return defaultValue;
    return parseIniInteger(*text).value_or(defaultValue);
}

bool readIniBool(const IniDocument& ini, std::string_view section, std::string_view key, bool defaultValue)
{
    // The default travels as 1 or 0, so it survives the trip through the integer reader.
    return readIniInteger(ini, section, key, defaultValue ? 1 : 0) != 0;
}

double readIniFloat(const IniDocument& ini, std::string_view section, std::string_view key, double defaultValue,
    const NumberLocale& locale)
{
    const std::optional<std::string> text = ini.value(section, key);
    if (!text)
        return defaultValue;
    return parseNumber(*text, locale).value_or(defaultValue);
}

void writeIniInteger(IniDocument& ini, std::string_view section, std::string_view key, int value)
{
    ini.setValue(section, key, std::to_string(value));
}

void writeIniBool(IniDocument& ini, std::string_view section, std::string_view key, bool value)
{
    ini.setValue(section, key, value ? "1" : "0");
}

void writeIniFloat(
    IniDocument& ini, std::string_view section, std::string_view key, double value, const NumberLocale& locale)
{
    ini.setValue(section, key, formatGeneral(value, locale));
}

} // namespace tarvik
