#include "SystemLocale.h"

#include <QLocale>
#include <QString>

namespace tarvik {
namespace {

NumberLocale fromQLocale(const QLocale& locale)
{
    NumberLocale result;
    result.decimalSeparator = locale.decimalPoint().toStdString();
    result.thousandSeparator = locale.groupSeparator().toStdString();
    return result;
}

} // namespace

NumberLocale systemNumberLocale()
{
    return fromQLocale(QLocale::system());
}

NumberLocale numberLocaleNamed(std::string_view name)
{
    return fromQLocale(QLocale(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

} // namespace tarvik
