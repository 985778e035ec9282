#pragma once
// The input rule every window shares: a field counts when its text is a number in the user's
// locale inside the range of its parameter (core/ParameterRanges.h). A field outside is marked
// red with a tool tip that says the range; the window then keeps its result or its OK
// unavailable, and never uses another value in its place. The calculator and the safety advisor
// write their distances rounded up to whole millimetres.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"

#include <QColor>
#include <QString>

#include <optional>

class QLineEdit;

namespace tarvik {

inline const QColor fieldValidColour { 192, 192, 192 };
inline const QColor fieldInvalidColour { 255, 0, 0 };

// Shown instead of a distance while an input of the calculator does not count.
inline const QString noDistanceText = QStringLiteral("-- --- mm");

// The field's text as a number, or nothing; no range checks.
std::optional<double> fieldValue(const QLineEdit& field, const NumberLocale& locale);

// The field's number when it is inside the parameter's range, or nothing.
std::optional<double> fieldValue(const QLineEdit& field, Parameter parameter, const NumberLocale& locale);

// The tool tip's sentence, %1 standing for the range ("Allowed: %1"); the language catalogue's
// InputChecks/RangeHint once the main window has loaded it.
void setRangeHintPattern(const QString& pattern);
// "Allowed: 0 < t ≤ 13,421.772 ms".
QString rangeHint(Parameter parameter, const NumberLocale& locale);

// Marks a field: `valid` leaves `validColour` as its background and gives back the tool tip
// it had before it was marked; otherwise red with the range hint as its tool tip.
void markField(
    QLineEdit& field, bool valid, Parameter parameter, const NumberLocale& locale, const QColor& validColour);

// fieldValue in range, and the field's background silver when it counts, red with the range
// hint when it does not.
std::optional<double> checkField(QLineEdit& field, Parameter parameter, const NumberLocale& locale);

// The background colour last given to the field.
QColor fieldBackground(const QLineEdit& field);

// A minimum distance rounded up to whole mm, "%5.0n mm": 200 -> "  200 mm", 1009.2 ->
// "1,010 mm" (English locale); a distance that overflowed shows as noDistanceText.
QString distanceText(double millimetres, const NumberLocale& locale);

} // namespace tarvik
