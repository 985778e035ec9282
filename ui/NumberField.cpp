/*
 * Decides whether the text of an input field counts as a number in its parameter's range, and
 * shows the answer on the field through background and tool tip. checkField does both in one call;
 * markField alone serves a caller that has judged the field itself. The field's own tool tip waits
 * in a dynamic property while the range hint replaces it.
 */
#include "ui/NumberField.h"

#include "core/DistanceRounding.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>

#include <cmath>

namespace tarvik {

namespace {

// Held inside the function, so the pattern is built on first use and not during static
// initialisation.
QString& rangeHintPattern()
{
    static QString pattern = QStringLiteral("Allowed: %1");
    return pattern;
}

// The tool tip a field had before it was marked, kept while it is marked.
constexpr const char* kOwnToolTip = "tarvikOwnToolTip";

} // namespace

std::optional<double> fieldValue(const QLineEdit& field, const NumberLocale& locale)
{
    return parseNumber(field.text().toStdString(), locale);
}

std::optional<double> fieldValue(const QLineEdit& field, Parameter parameter, const NumberLocale& locale)
{
    return inRange(parameter, fieldValue(field, locale));
}

void setRangeHintPattern(const QString& pattern)
{
    rangeHintPattern() = pattern;
}

QString rangeHint(Parameter parameter, const NumberLocale& locale)
{
    return rangeHintPattern().arg(QString::fromStdString(rangeText(parameter, locale)));
}

void markField(QLineEdit& field, bool valid, Parameter parameter, const NumberLocale& locale, const QColor& validColour)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, valid ? validColour : fieldInvalidColour);
    field.setPalette(palette);
    const QVariant own = field.property(kOwnToolTip);
    if (valid) {
        if (own.isValid()) {
            field.setToolTip(own.toString());
            // Setting an invalid QVariant removes the property, so the next failure saves the tool
            // tip afresh.
            field.setProperty(kOwnToolTip, QVariant());
        }
        return;
    }
    // Only the first of several failures in a row saves the tool tip; the next would save the
    // range hint instead.
    if (!own.isValid())
        field.setProperty(kOwnToolTip, field.toolTip());
    field.setToolTip(rangeHint(parameter, locale));
}

std::optional<double> checkField(QLineEdit& field, Parameter parameter, const NumberLocale& locale)
{
    const std::optional<double> value = fieldValue(field, parameter, locale);
    markField(field, value.has_value(), parameter, locale, fieldValidColour);
    return value;
}

QColor fieldBackground(const QLineEdit& field)
{
    return field.palette().color(QPalette::Base);
}

QString distanceText(double millimetres, const NumberLocale& locale)
{
    // Infinity and NaN have no whole millimetre to round up to.
    if (!std::isfinite(millimetres))
        return noDistanceText;
    return QString::fromStdString(formatNumber(roundUpMillimetres(millimetres), 5, 0, locale)) + QStringLiteral(" mm");
}

} // namespace tarvik
