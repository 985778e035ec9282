#include "ui/MachineHistoryChart.h"

#include "core/ChartAxis.h"
#include "core/SafetyStandard.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tarvik {

using tarvik::HistoryTest;

namespace {

const QColor kTestTimeColour { 31, 88, 170 };
const QColor kSafetyDistanceColour { 214, 110, 0 };
const QColor kMountedColour { 40, 140, 60 };

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void take(std::optional<double> value)
    {
        if (value && std::isfinite(*value)) {
            low = std::min(low, *value);
            high = std::max(high, *value);
        }
    }
    bool empty() const { return low > high; }
};

QString label(double value, const tarvik::AxisTicks& ticks, const tarvik::NumberLocale& locale)
{
    return QString::fromStdString(tarvik::tickLabel(value, ticks.decimals, locale));
}

} // namespace

MachineHistoryChart::MachineHistoryChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart_History"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void MachineHistoryChart::setTests(std::vector<HistoryTest> tests)
{
    m_tests = std::move(tests);
    update();
}

void MachineHistoryChart::setTexts(const Texts& texts)
{
    m_texts = texts;
    update();
}

void MachineHistoryChart::setNumberLocale(const tarvik::NumberLocale& locale)
{
    m_locale = locale;
    update();
}

std::vector<size_t> MachineHistoryChart::standardChanges(const std::vector<HistoryTest>& tests)
{
    std::vector<size_t> changes;
    for (size_t i = 1; i < tests.size(); ++i) {
        if (tests[i].standard != tests[i - 1].standard)
            changes.push_back(i);
    }
    return changes;
}

QSize MachineHistoryChart::minimumSizeHint() const
{
    return { 320, 180 };
}

void MachineHistoryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int line = metrics.height();

    Range time, distance;
    for (const HistoryTest& test : m_tests) {
        time.take(test.testTimeMs());
        distance.take(test.safetyDistanceMm);
        distance.take(test.mountedDistanceMm);
    }
    // Each axis spans its data, not from zero: a rise of a few percent is what must show. A
    // little room above and below keeps the points off the frame.
    const auto ticksOf = [](const Range& range) {
        if (range.empty())
            return tarvik::niceTicks(0, 100, 5);
        const double room = (range.high - range.low) * 0.05;
        return tarvik::niceTicks(range.low - room, range.high + room, 5);
    };
    const tarvik::AxisTicks timeTicks = ticksOf(time);
    const tarvik::AxisTicks distanceTicks = ticksOf(distance);

    int leftLabelWidth = 0, rightLabelWidth = 0;
    for (double v : timeTicks.values)
        leftLabelWidth = std::max(leftLabelWidth, metrics.horizontalAdvance(label(v, timeTicks, m_locale)));
    for (double v : distanceTicks.values)
        rightLabelWidth = std::max(rightLabelWidth, metrics.horizontalAdvance(label(v, distanceTicks, m_locale)));
    // Room for the legend above and the dates below.
    const QRectF plot(
        leftLabelWidth + 12, line * 2 + 8, width() - leftLabelWidth - rightLabelWidth - 24, height() - line * 4 - 16);
    if (plot.width() < 40 || plot.height() < 40)
        return;

    // Legend: a sample of each line and its name, so colour is never the only key.
    {
        int x = static_cast<int>(plot.left());
        const int y = line;
        const auto entry = [&](const QColor& colour, Qt::PenStyle style, const QString& text) {
            painter.setPen(QPen(colour, 2, style));
            painter.drawLine(x, y, x + 24, y);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(x + 30, y + metrics.ascent() / 2 - 1, text);
            x += 30 + metrics.horizontalAdvance(text) + 20;
        };
        entry(kTestTimeColour, Qt::SolidLine, m_texts.testTime);
        entry(kSafetyDistanceColour, Qt::SolidLine, m_texts.safetyDistance);
        entry(kMountedColour, Qt::DashLine, m_texts.mountedDistance);
    }

    const auto yOf = [&](const tarvik::AxisTicks& ticks, double value) {
        return plot.bottom() - (value - ticks.low) / (ticks.high - ticks.low) * plot.height();
    };
    // Grid and the two value axes.
    const QColor grid = palette().color(QPalette::Mid);
    for (double v : timeTicks.values) {
        const double y = yOf(timeTicks, v);
        painter.setPen(QPen(grid, 0, Qt::DotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kTestTimeColour);
        const QString text = label(v, timeTicks, m_locale);
        painter.drawText(
            QPointF(plot.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0 - 1), text);
    }
    painter.setPen(kSafetyDistanceColour);
    for (double v : distanceTicks.values) {
        const double y = yOf(distanceTicks, v);
        painter.drawText(QPointF(plot.right() + 6, y + metrics.ascent() / 2.0 - 1), label(v, distanceTicks, m_locale));
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
    if (m_tests.empty())
        return;

    // Dates along the bottom: placed by time, so the gaps between tests show.
    const int64_t first = m_tests.front().date;
    const int64_t last = m_tests.back().date;
    const auto xOf = [&](int64_t date) {
        if (last == first)
            return plot.center().x();
        return plot.left() + 12
            + static_cast<double>(date - first) / static_cast<double>(last - first) * (plot.width() - 24);
    };
    // A machine may have thousands of tests: a tick per pixel column at most, and a date is
    // formatted only where a label fits.
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00*"));
    double labelEnd = -1e9;
    double lastTick = -1e9;
    painter.setPen(palette().color(QPalette::Text));
    for (const HistoryTest& test : m_tests) {
        const double x = xOf(test.date);
        if (x - lastTick >= 1) {
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
            lastTick = x;
        }
        if (std::clamp(x - labelWidth / 2, 0.0, width() - labelWidth) <= labelEnd + 8)
            continue; // labels that would overlap are left out
        const QString text
            = QDateTime::fromSecsSinceEpoch(test.date).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
            + (test.dateSource == tarvik::DateSource::Modified ? QStringLiteral("*") : QString());
        const double textWidth = metrics.horizontalAdvance(text);
        const double left = std::clamp(x - textWidth / 2, 0.0, width() - textWidth);
        painter.drawText(QPointF(left, plot.bottom() + 6 + metrics.ascent()), text);
        labelEnd = left + textWidth;
    }
    // Markers only while they stand apart; a dense series is its line.
    const bool markers = static_cast<double>(m_tests.size()) <= plot.width() / 10;

    // Where the standard changes: a dashed mark half way between the two tests, named by the
    // standard that follows; the lines below do not cross it.
    const std::vector<size_t> changes = standardChanges(m_tests);
    for (size_t index : changes) {
        const double x = (xOf(m_tests[index - 1].date) + xOf(m_tests[index].date)) / 2;
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashDotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString name = QString::fromUtf8(tarvik::standardName(m_tests[index].standard));
        painter.drawText(QPointF(std::min(x + 4, plot.right() - metrics.horizontalAdvance(name) - 2),
                             plot.top() + metrics.ascent() + 2),
            name);
    }

    // A series: its points joined; a test without the value breaks the line.
    const auto drawSeries
        = [&](const tarvik::AxisTicks& ticks, const QColor& colour, Qt::PenStyle style, auto valueOf, bool squares) {
              painter.setPen(QPen(colour, 2, style));
              // Separate segments, one per step of at least a pixel: Qt strokes a long
              // self-crossing path as one outline, which is slow.
              QPointF previous;
              bool open = false;
              size_t nextChange = 0;
              for (size_t i = 0; i < m_tests.size(); ++i) {
                  const HistoryTest& test = m_tests[i];
                  if (nextChange < changes.size() && changes[nextChange] == i) {
                      open = false; // another standard: a new line
                      ++nextChange;
                  }
                  const std::optional<double> value = valueOf(test);
                  if (!value || !std::isfinite(*value)) {
                      open = false;
                      continue;
                  }
                  const QPointF point(xOf(test.date), yOf(ticks, *value));
                  if (open && std::abs(point.x() - previous.x()) < 1 && std::abs(point.y() - previous.y()) < 1)
                      continue;
                  if (open)
                      painter.drawLine(previous, point);
                  previous = point;
                  open = true;
              }
              if (!markers)
                  return;
              painter.setPen(QPen(colour, 1.5));
              painter.setBrush(palette().color(QPalette::Base));
              for (const HistoryTest& test : m_tests) {
                  const std::optional<double> value = valueOf(test);
                  if (!value || !std::isfinite(*value))
                      continue;
                  const QPointF point(xOf(test.date), yOf(ticks, *value));
                  if (squares)
                      painter.drawRect(QRectF(point.x() - 3.5, point.y() - 3.5, 7, 7));
                  else
                      painter.drawEllipse(point, 4, 4);
              }
          };
    drawSeries(
        distanceTicks, kMountedColour, Qt::DashLine, [](const HistoryTest& t) { return t.mountedDistanceMm; }, true);
    drawSeries(
        distanceTicks, kSafetyDistanceColour, Qt::SolidLine, [](const HistoryTest& t) { return t.safetyDistanceMm; },
        true);
    drawSeries(
        timeTicks, kTestTimeColour, Qt::SolidLine, [](const HistoryTest& t) { return t.testTimeMs(); }, false);
}

} // namespace tarvik
