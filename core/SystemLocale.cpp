/*
 * Copies the decimal point and group separator of a Qt locale, the system's or a named one, into a
 * NumberLocale as UTF-8. Both entry points share one conversion, so they can't differ in how they
 * read a locale.
 */
#include "SystemLocale.h"

#include "core/QtText.h"

#include <QLocale>
#include <QString>

namespace tarvik {
namespace {

NumberLocale fromQLocale(const QLocale& locale)
{
    NumberLocale result;
    result.decimalSeparator = toUtf8(locale.decimalPoint());
    result.thousandSeparator = toUtf8(locale.groupSeparator());
    return result;
}

} // namespace

NumberLocale systemNumberLocale()
{
    return fromQLocale(QLocale::system());
}

NumberLocale numberLocaleNamed(std::string_view name)
{
    return fromQLocale(QLocale(fromUtf8(name)));
}

} // namespace tarvik
