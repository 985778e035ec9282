#pragma once
// The safety advisor: for one typed stopping time, the minimum safety distance of every kind of
// safety device side by side, one column per standard (ISO 13855, ANSI B11.19 / OSHA with the
// ANSI times), the largest marked. Its texts are fixed English texts, but for those of
// the standards.

#include "core/NumberFormat.h"
#include "core/ParameterRanges.h"
#include "language/TextCatalogue.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace tarvik {

class StandardFields;

class SafetyAdvisorWindow : public QDialog {
    Q_OBJECT
public:
    explicit SafetyAdvisorWindow(QWidget* parent = nullptr);

    // Separators for parsing the fields and writing the results; the user's by default.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    void setStandardTexts(const tarvik::StandardTexts& texts);

    // Recomputes the results from the fields. An unparsable stop time turns its field red and
    // leaves the results as they were; an unparsable parameter shows "- - -" for its kind, an
    // unparsable ANSI time "- - -" in the ANSI column.
    void recalculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One field per parameter the advisor asks for, by kind parameter.
    struct ParameterField {
        tarvik::Parameter parameter;
        QLineEdit* edit;
    };
    // One kind's row: a distance and its mark per standard, in the order of the standards.
    struct ResultRow {
        std::vector<QLabel*> values;
        std::vector<QLabel*> marks;
    };

    // One kind's distances, one per standard in its own unit (none: "- - -"); the largest is marked.
    void showRow(size_t row, const std::vector<std::optional<double>>& lengths);

    tarvik::NumberLocale m_locale;
    StandardFields* m_ansiTimes = nullptr;
    QLineEdit* m_stopTime = nullptr; // Edit1
    std::vector<ParameterField> m_parameters;
    std::vector<ResultRow> m_rows; // in kind order
};

} // namespace tarvik
