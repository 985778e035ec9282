#pragma once
// The safety advisor: for one typed stopping time, the minimum safety distance of every kind of
// safety device side by side. Its texts are fixed English texts.

#include "core/NumberFormat.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class SafetyAdvisorWindow : public QDialog {
    Q_OBJECT
public:
    explicit SafetyAdvisorWindow(QWidget* parent = nullptr);

    // Separators for parsing the fields and writing the results; the user's by default.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    // Recomputes the seven results from the fields. An unparsable stop time turns its field red
    // and leaves the results as they were; an unparsable parameter shows "- - -" for its kind.
    void recalculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    tarvik::NumberLocale m_locale;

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
