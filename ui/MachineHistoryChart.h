#pragma once
// The chart of one machine's tests over their dates: the test time (left axis, ms) and the
// safety distance (right axis, mm), with the mounted distance as a dashed line where a test
// records it. Tests under different standards are not comparable: the lines break where the
// standard changes, and a dashed mark there names the standard that follows. Drawn with
// QPainter; the axes' round ticks and labels come from core/ChartAxis.h.

#include "core/NumberFormat.h"
#include "project/MachineHistory.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace tarvik {

class MachineHistoryChart : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString testTime = QStringLiteral("Test time [ms]");
        QString safetyDistance = QStringLiteral("Safety distance [mm]");
        QString mountedDistance = QStringLiteral("Mounted distance [mm]");
    };

    explicit MachineHistoryChart(QWidget* parent = nullptr);

    // The tests to draw, oldest first (copied).
    void setTests(std::vector<tarvik::HistoryTest> tests);
    void setTexts(const Texts& texts);
    // The number format of the axis labels.
    void setNumberLocale(const tarvik::NumberLocale& locale);

    QSize minimumSizeHint() const override;

    // The indexes of the tests whose standard differs from the test before them.
    static std::vector<size_t> standardChanges(const std::vector<tarvik::HistoryTest>& tests);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<tarvik::HistoryTest> m_tests;
    Texts m_texts;
    tarvik::NumberLocale m_locale;
};

} // namespace tarvik
