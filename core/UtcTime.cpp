#include "core/UtcTime.h"

#include "core/LocalDate.h"

#include <chrono>
#include <string>

namespace tarvik {

std::string formatUtcIso8601(int64_t seconds)
{
    // 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
    if (seconds < -62167219200 || seconds > 253402300799)
        return {};
    // Division truncates toward zero, so a negative rest is moved into the day before: -1 gives
    // day 0 and rest -1, which become day -1 and rest 86399, or 23:59:59.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const LocalDateTime date = civilFromDays(days);

    // By hand, not snprintf: a history lists thousands of dates.
    std::string text = "0000-00-00T00:00:00Z";
    // Writes digits from right to left, ending just before `end`. Leading zeros come from the
    // template text, and a value of 0 writes nothing.
    const auto put = [&](size_t end, int64_t value) {
        for (size_t at = end; value > 0; value /= 10)
            text[--at] = static_cast<char>('0' + value % 10);
    };
    put(4, date.year);
    put(7, date.month);
    put(10, date.day);
    put(13, rest / 3600);
    put(16, rest / 60 % 60);
    put(19, rest % 60);
    return text;
}

std::optional<int64_t> parseUtcIso8601(std::string_view text)
{
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != pattern.size())
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
            return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int64_t value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int64_t year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int64_t hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The day has no upper check here, as it depends on month and year; the comparison with the
    // formatted text below settles it.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const int64_t seconds
        = daysFromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) * 86400 + hour * 3600
        + minute * 60 + second;
    // 31 February and the like come back as another date.
    if (formatUtcIso8601(seconds) != text)
        return std::nullopt;
    return seconds;
}

int64_t secondsSince1970Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace tarvik
