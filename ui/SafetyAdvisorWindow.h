#pragma once
// The safety advisor: for one typed stopping time, the minimum safety distance of every kind of
// safety device side by side, under ISO 13855 and under ANSI B11.19 / OSHA (with the ANSI
// times), the larger of the two marked. Its texts are fixed English texts, but for those of
// the standards.

#include "core/NumberFormat.h"
#include "settings/TextCatalogue.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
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
    // One kind's two distances in mm (none: "- - -"), shown and the larger marked.
    void showPair(int row, std::optional<double> isoMm, std::optional<double> ansiInches);

    tarvik::NumberLocale m_locale;
    StandardFields* m_ansiTimes = nullptr;
    std::array<QLabel*, 7> m_ansi {};
    std::array<QLabel*, 7> m_isoMark {};
    std::array<QLabel*, 7> m_ansiMark {};

    QLineEdit* m_stopTime = nullptr;      // Edit1
    QLineEdit* m_resolution = nullptr;    // Edit2
    QLineEdit* m_hlcHeight = nullptr;     // Edit4
    QLineEdit* m_scannerHeight = nullptr; // Edit5
    QLineEdit* m_doorC = nullptr;         // Edit6

    QLabel* m_vlc = nullptr;
    QLabel* m_hlc = nullptr;
    QLabel* m_scanner = nullptr;
    QLabel* m_twoHand = nullptr;
    QLabel* m_eStop = nullptr;
    QLabel* m_door = nullptr;
    QLabel* m_mat = nullptr;
};
