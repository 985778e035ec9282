#pragma once
// The chart canvas (core/ChartDrawing.h) on a QPainter: a window, a PNG image or an SVG file.
// Units are the painter's device pixels; the font and the thin line follow the device's dots
// per inch, so a chart reads the same at 96 and 120 dpi.

#include "core/ChartDrawing.h"

#include <QFont>
#include <QFontMetricsF>

class QPainter;

namespace tarvik {

class QtChartCanvas : public tarvik::ChartCanvas {
public:
    // `dotsPerInch` of the device painted on; the font is 9 points there.
    QtChartCanvas(QPainter& painter, double dotsPerInch);

    double lineUnit() const override { return m_lineUnit; }
    double lineHeight() const override { return m_metrics.lineSpacing(); }
    double ascent() const override { return m_metrics.ascent(); }
    double columnWidth() const override { return 1; }
    double textWidth(std::string_view text) const override;

    void polyline(std::span<const tarvik::ChartPoint> points, const tarvik::ChartPen& pen) override;
    void fillRectangle(double x, double y, double width, double height, tarvik::ChartColour fill) override;
    void strokeRectangle(double x, double y, double width, double height, const tarvik::ChartPen& pen) override;
    void circle(double x, double y, double radius, const tarvik::ChartPen& pen) override;
    void text(
        double x, double y, std::string_view text, tarvik::TextAnchor anchor, tarvik::ChartColour colour) override;

private:
    void usePen(const tarvik::ChartPen& pen);

    QPainter& m_painter;
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_lineUnit;
};

} // namespace tarvik
