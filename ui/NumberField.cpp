#include "ui/NumberField.h"

#include <QLineEdit>
#include <QPalette>

#include <cmath>

namespace tarvik {

std::optional<double> fieldValue(const QLineEdit& field, const NumberLocale& locale)
{
    return parseNumber(field.text().toStdString(), locale);
}

std::optional<double> checkField(QLineEdit& field, const NumberLocale& locale)
{
    const std::optional<double> value = fieldValue(field, locale);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, value ? fieldValidColour : fieldInvalidColour);
    field.setPalette(palette);
    return value;
}

QColor fieldBackground(const QLineEdit& field)
{
    return field.palette().color(QPalette::Base);
}

QString distanceText(double millimetres, const NumberLocale& locale)
{
    if (!std::isfinite(millimetres))
        return noDistanceText;
    return QString::fromStdString(formatNumber(millimetres, 5, 1, locale)) + QStringLiteral(" mm");
}

} // namespace tarvik
