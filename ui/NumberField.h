#pragma once
// The input rule the tool windows share: a field parses as a number in the user's locale or
// it does not; the calculator and the safety advisor colour it silver or red accordingly and
// write their distances as "%5.1n mm".

#include "core/NumberFormat.h"

#include <QColor>
#include <QString>

#include <optional>

class QLineEdit;

namespace tarvik {

inline const QColor fieldValidColour { 192, 192, 192 };
inline const QColor fieldInvalidColour { 255, 0, 0 };

// Shown instead of a distance while an input of the calculator does not parse.
inline const QString noDistanceText = QStringLiteral("-- --- mm");

// The field's text as a number, or nothing; no range checks.
std::optional<double> fieldValue(const QLineEdit& field, const NumberLocale& locale);

// fieldValue, and the field's background silver when it parses, red when it does not.
std::optional<double> checkField(QLineEdit& field, const NumberLocale& locale);

// The background colour last given to the field.
QColor fieldBackground(const QLineEdit& field);

// "%5.1n mm": 200 -> "200.0 mm", 1010 -> "1,010.0 mm", 0 -> "  0.0 mm" (English locale); a
// distance that overflowed shows as noDistanceText.
QString distanceText(double millimetres, const NumberLocale& locale);

} // namespace tarvik
