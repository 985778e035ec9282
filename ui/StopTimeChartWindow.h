#pragma once
// The stop-time chart window: modeless, two views of the measurement's series (the run chart
// and the histogram) on tabs. It observes the measurement and redraws when values are
// measured, imported, deleted or opened; it keeps no measurement state of its own.

#include "core/NumberFormat.h"

#include <QDialog>
#include <QIcon>

class QTabWidget;

namespace tarvik {

class StopTimeChartView;
class Measurement;
class TextCatalogue;

// The glyph of the button and menu item that open the window: a small run chart with its limit.
QIcon stopTimeChartIcon();

class StopTimeChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit StopTimeChartWindow(QWidget* parent = nullptr);
    ~StopTimeChartWindow() override;

    // Observes `measurement` from now on (null: none); it must outlive the window or be unset.
    void setMeasurement(const tarvik::Measurement* measurement);
    void setNumberLocale(const tarvik::NumberLocale& locale);
    // The drawn texts from the catalogue; the captions come through applyTexts (TextApplier.h).
    void setTexts(const tarvik::TextCatalogue& catalogue);

    StopTimeChartView& runChart() { return *m_runChart; }
    StopTimeChartView& histogram() { return *m_histogram; }
    // 0: the run chart, 1: the histogram.
    void showView(int index);

private:
    const tarvik::Measurement* m_measurement = nullptr;
    int m_observer = 0;
    QTabWidget* m_tabs = nullptr;
    StopTimeChartView* m_runChart = nullptr;
    StopTimeChartView* m_histogram = nullptr;
};

} // namespace tarvik
