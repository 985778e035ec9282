/*
 * Chooses the language a report is printed in and writes its dates to match. A language file name
 * comes first; from it and the user's locale comes a locale name, and that name decides how a date
 * is spelled out. The functions keep no state.
 */
#include "report/ReportLanguage.h"

#include "core/QtText.h"

#include <QDate>
#include <QLocale>

namespace tarvik {
namespace {

// The locale names of a language: "de" for "de_DE", "de_AT" and "de".
bool speaks(std::string_view localeName, std::string_view languageCode)
{
    // The end or underscore after the code keeps a longer language code with the same first
    // letters from matching. The size is compared first, so the index stays inside the name.
    return localeName.substr(0, languageCode.size()) == languageCode
        && (localeName.size() == languageCode.size() || localeName[languageCode.size()] == '_');
}

} // namespace

std::string reportLanguageFile(ReportLanguage language, std::string_view windowLanguage)
{
    switch (language) {
    case ReportLanguage::English:
        return std::string(kEnglishLanguageFile);
    case ReportLanguage::German:
        return std::string(kGermanLanguageFile);
    case ReportLanguage::AsWindow:
        break;
    }
    return windowLanguage.empty() ? std::string(kEnglishLanguageFile) : std::string(windowLanguage);
}

std::string reportDateLocale(std::string_view languageFile, std::string_view userLocale)
{
    const struct {
        std::string_view file;
        std::string_view code;
        std::string_view home;
    } kLanguages[] = { { kEnglishLanguageFile, "en", "en_GB" }, { kGermanLanguageFile, "de", "de_DE" } };
    for (const auto& language : kLanguages)
        if (languageFile == language.file)
            return std::string(speaks(userLocale, language.code) ? userLocale : language.home);
    return std::string(userLocale);
}

std::string localeDateText(CalendarDate date, std::string_view localeName)
{
    const QLocale locale(fromUtf8(localeName));
    // Qt's short format may hold "yy", as in "dd.MM.yy". The check below is needed because
    // replacing inside "yyyy" would double it to eight letters.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year is ambiguous in a record kept for years.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return toUtf8(locale.toString(QDate(date.year, date.month, date.day), format));
}

} // namespace tarvik
