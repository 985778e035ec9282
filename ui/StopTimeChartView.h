#pragma once
// One view of the stop-time chart (the run chart or the histogram) of the measurement's series.
// It keeps only the geometry derived from the series, made again on the first paint after the
// series changed. A right click offers to save the chart as a PNG or SVG picture.

#include "core/ChartDrawing.h"
#include "core/FileResult.h"
#include "core/NumberFormat.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace tarvik {

class Measurement;

class StopTimeChartView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { RunChart, Histogram };

    StopTimeChartView(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    // The measurement whose series is drawn; it must outlive the view (or be set to null).
    void setMeasurement(const tarvik::Measurement* measurement);
    void setTexts(const tarvik::ChartTexts& texts, const QString& savePng, const QString& saveSvg);
    void setNumberLocale(const tarvik::NumberLocale& locale);
    // The series changed: the geometry is made again at the next paint.
    void seriesChanged();

    // Draws the chart into `painter` over `size` device pixels of a device of `dotsPerInch`.
    void render(QPainter& painter, QSizeF size, double dotsPerInch);
    // The chart at this view's size as PNG (".png") or SVG (any other suffix) bytes, and saved
    // to a file through the atomic replace.
    QByteArray pngBytes();
    QByteArray svgBytes();
    tarvik::FileStatus saveTo(const QString& path);

    QSize sizeHint() const override { return { 720, 480 }; }
    QSize minimumSizeHint() const override { return { 240, 160 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void prepare();
    void askAndSave(const QString& filter, const QString& suffix);

    Kind m_kind;
    const tarvik::Measurement* m_measurement = nullptr;
    tarvik::ChartTexts m_texts;
    QString m_savePng = QStringLiteral("Save as PNG...");
    QString m_saveSvg = QStringLiteral("Save as SVG...");
    tarvik::NumberLocale m_locale;
    std::optional<tarvik::RunChart> m_runChart;
    std::optional<tarvik::HistogramChart> m_histogram;
};

} // namespace tarvik
