#pragma once
// Which language a report is written in, whatever the window's language: the language file its
// texts come from and the locale its dates are written in.

#include "core/RetestSchedule.h"
#include "core/TestDetails.h"

#include <string>
#include <string_view>

namespace tarvik {

inline constexpr std::string_view kEnglishLanguageFile = "English";
inline constexpr std::string_view kGermanLanguageFile = "Deutsch";

// The language file (its name without ".ini") a report in `language` takes its texts from;
// AsWindow takes `windowLanguage`, the settings' language (empty: English).
std::string reportLanguageFile(ReportLanguage language, std::string_view windowLanguage);

// The locale (a QLocale name) a report from `languageFile` writes its dates in: the user's own
// locale `userLocale` when it speaks that language (de_AT for a German report in Austria), else
// the language's home (en_GB, de_DE). A language file of another language keeps the user's locale.
std::string reportDateLocale(std::string_view languageFile, std::string_view userLocale);

// The date in the locale's short form, with the year in full ("16.12.2026", "12/16/2026").
std::string localeDateText(CalendarDate date, std::string_view localeName);

} // namespace tarvik
