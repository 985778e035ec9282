#pragma once
// The standard of a calculation and the times only ANSI adds: a standard switch (optional),
// the safety device's response time Tr and the brake-monitor allowance Tbm with its "no brake
// monitor" tick, which disables Tbm (Tbm is then 20 % of T). The calculator has one on each
// page, the safety advisor one without the switch (it shows both standards).

#include "core/NumberFormat.h"
#include "core/SafetyStandard.h"
#include "language/TextCatalogue.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvik {

class StandardFields : public QWidget {
    Q_OBJECT
public:
    enum class Switch { Shown, Hidden };

    // With the switch shown, the ANSI rows show only while ANSI is chosen; without it, always.
    explicit StandardFields(Switch standardSwitch, QWidget* parent = nullptr);

    tarvik::SafetyStandard standard() const;
    void setStandard(tarvik::SafetyStandard standard);

    // Tr and Tbm as typed; nothing while a field that counts is not a number in its range.
    // Marks the fields as the tool windows do.
    std::optional<tarvik::AnsiTimes> checkedTimes(const tarvik::NumberLocale& locale);

    void setTexts(const tarvik::StandardTexts& texts);

signals:
    // The standard, a field or the tick changed.
    void changed();

private:
    void showRows();

    QComboBox* m_standard = nullptr;
    QLabel* m_standardLabel = nullptr;
    QLabel* m_responseLabel = nullptr;
    QLineEdit* m_response = nullptr;
    QLabel* m_responseUnit = nullptr;
    QLabel* m_brakeMonitorLabel = nullptr;
    QLineEdit* m_brakeMonitor = nullptr;
    QLabel* m_brakeMonitorUnit = nullptr;
    QCheckBox* m_noBrakeMonitor = nullptr;
};

} // namespace tarvik
