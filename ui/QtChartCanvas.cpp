/*
 * Turns chart pens, colours, points and UTF-8 text into QPainter calls. The font and the line unit
 * are fixed at construction, and the metrics that answer textWidth also place the text, so a
 * layout measured here matches what is drawn. Stroked shapes go through usePen, which replaces the
 * painter's pen and brush, while text changes only the pen's colour and relies on the font the
 * constructor set. The painter is held by reference and must outlive the canvas.
 */
#include "QtChartCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>

namespace tarvik {

namespace {

// Nine points are 9/72 inch: 12 pixels at 96 dots per inch, 15 at 120. The floor of 1 is needed
// because QFont accepts no pixel size of zero or less.
QFont chartFont(double dotsPerInch)
{
    QFont font(QStringLiteral("Arial"));
    // Points on the device, whatever dots per inch the painter's device reports itself.
    font.setPixelSize(std::max(1, qRound(9.0 * dotsPerInch / 72.0)));
    return font;
}

QColor qColour(ChartColour colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// m_metrics is built from m_font, so m_font must stay declared before it. The line unit is 1.25 at
// 120 dots per inch and never drops below 1.
QtChartCanvas::QtChartCanvas(QPainter& painter, double dotsPerInch)
    : m_painter(painter)
    , m_font(chartFont(dotsPerInch))
    , m_metrics(m_font)
    , m_lineUnit(std::max(1.0, dotsPerInch / 96.0))
{
    m_painter.setFont(m_font);
    m_painter.setRenderHint(QPainter::Antialiasing);
}

double QtChartCanvas::textWidth(std::string_view text) const
{
    return m_metrics.horizontalAdvance(qText(text));
}

void QtChartCanvas::usePen(const ChartPen& pen)
{
    QPen qpen(qColour(pen.colour), pen.width * m_lineUnit);
    switch (pen.style) {
    case LineStyle::Solid:
        break;
    case LineStyle::Dashed:
        // Qt counts dash lengths in pen widths: a pen 2 pixels wide draws 10 and skips 6.
        qpen.setDashPattern({ 5, 3 });
        break;
    case LineStyle::Dotted:
        qpen.setDashPattern({ 1, 2 });
        break;
    }
    // A round cap would lengthen each dash by half a pen width at both ends, which would halve the
    // dotted gap from 2 widths to 1.
    qpen.setCapStyle(pen.style == LineStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(qpen);
    // Without this drawRect and drawEllipse would fill the shape with whatever brush was set
    // before.
    m_painter.setBrush(Qt::NoBrush);
}

void QtChartCanvas::polyline(std::span<const ChartPoint> points, const ChartPen& pen)
{
    if (points.size() < 2)
        return;
    usePen(pen);
    if (points.size() == 2) {
        m_painter.drawLine(QPointF(points[0].x, points[0].y), QPointF(points[1].x, points[1].y));
        return;
    }
    // Drawn as separate segments: a long polyline that crosses itself (a thousand stop times
    // in 700 pixels) is otherwise stroked as one outline, many times slower.
    QVarLengthArray<QLineF, 1024> segments;
    segments.reserve(static_cast<qsizetype>(points.size() - 1));
    for (size_t i = 1; i < points.size(); ++i)
        segments.append(QLineF(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y));
    // Columns of a long series stand one pixel apart: smoothing their edges shows nothing and
    // costs most of a redraw.
    const bool dense = points.size() > 1000;
    // 1000 points are still smoothed, 1001 are not. The hint goes back on afterwards because the
    // other shapes count on the constructor's setting.
    if (dense)
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.drawLines(segments.constData(), static_cast<int>(segments.size()));
    if (dense)
        m_painter.setRenderHint(QPainter::Antialiasing, true);
}

void QtChartCanvas::fillRectangle(double x, double y, double width, double height, ChartColour fill)
{
    m_painter.fillRect(QRectF(x, y, width, height), qColour(fill));
}

void QtChartCanvas::strokeRectangle(double x, double y, double width, double height, const ChartPen& pen)
{
    usePen(pen);
    m_painter.drawRect(QRectF(x, y, width, height));
}

void QtChartCanvas::circle(double x, double y, double radius, const ChartPen& pen)
{
    usePen(pen);
    m_painter.drawEllipse(QPointF(x, y), radius, radius);
}

// `y` is the baseline, not the top. With x = 100 and a text 40 wide, Left starts at 100, Centre at
// 80 and the remaining anchor at 60.
void QtChartCanvas::text(double x, double y, std::string_view text, TextAnchor anchor, ChartColour colour)
{
    const QString shown = qText(text);
    double left = x;
    if (anchor != TextAnchor::Left) {
        const double width = m_metrics.horizontalAdvance(shown);
        left -= anchor == TextAnchor::Centre ? width / 2 : width;
    }
    m_painter.setPen(qColour(colour));
    m_painter.drawText(QPointF(left, y), shown);
}

} // namespace tarvik
