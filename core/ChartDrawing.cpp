/*
 * Turns a finished run chart or histogram into calls on a ChartCanvas, taking its measures from
 * the canvas' line height, line unit and text widths so that one layout fits any surface. Both
 * charts go the same way: a state that is not drawable becomes a centred message, otherwise a
 * legend is built and drawFrame lays out and paints the legend, grid, ticks and titles and hands
 * back the plot area with its two scales. The data is then mapped through those scales and
 * painted, and the frame line goes on last. The order of painting decides what covers what.
 */
#include "ChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tarvik {
namespace {

constexpr ChartColour kInk { 0, 0, 0 };
constexpr ChartColour kFrame { 96, 96, 96 };
constexpr ChartColour kGrid { 220, 220, 220 };
constexpr ChartColour kSeries { 31, 86, 160 };
constexpr ChartColour kMean { 24, 130, 60 };
constexpr ChartColour kMeanPlus3Sigma { 230, 120, 0 };
constexpr ChartColour kMaximum { 120, 60, 160 };
constexpr ChartColour kTestTime { 190, 0, 0 };
constexpr ChartColour kOutlier { 220, 0, 0 };
// Shared by the histogram's bars and the legend's bar sample, so that the two match.
constexpr ChartColour kBarFill { 176, 204, 232 };
constexpr ChartColour kBarEdge { 70, 110, 160 };
constexpr ChartColour kCurve { 200, 60, 30 };
// The lines both views draw look the same in both.
constexpr ChartPen kMeanPen { kMean, 1.5, LineStyle::Solid };
constexpr ChartPen kTestTimePen { kTestTime, 2.5, LineStyle::Solid };

enum class Sample { Line, Circle, Bar };

struct LegendItem {
    Sample sample;
    // For Sample::Bar this draws only the outline; the fill is kBarFill.
    ChartPen pen;
    std::string label;
};

// Edges in canvas units, not sizes. As y grows downwards, bottom is the larger number.
struct PlotArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The plot area with the scales from the axes' values to its points.
struct PlotFrame {
    PlotArea plot;
    LinearScale x;
    // Runs backwards: the low end of the axis lies at plot.bottom and the high end at plot.top, so
    // larger values stand higher.
    LinearScale y;
};

std::string milliseconds(double value, const NumberLocale& locale)
{
    return formatNumber(value, 0, 1, locale) + " ms";
}

// The legend flows over as many rows as the width needs; returns the height it took.
double drawLegend(ChartCanvas& canvas, ChartBox box, const std::vector<LegendItem>& items)
{
    const double unit = canvas.lineHeight();
    const double sampleWidth = 2 * unit;
    const double gap = unit / 2;
    double x = box.x;
    double row = 0;
    for (const LegendItem& item : items) {
        const double width = sampleWidth + gap + canvas.textWidth(item.label);
        // An item that would pass the right edge starts a new row, unless it is the first of its
        // row: an item wider than the box is then drawn too wide instead of leaving an empty row.
        // With unit 16, a box 200 wide at x 0 and two labels 80 wide, each item takes 32 + 8 + 80
        // = 120. The second would start at 120 + 24 = 144 and end at 264, so it wraps, and the
        // legend takes 32.
        if (x > box.x && x + width > box.x + box.width) {
            x = box.x;
            ++row;
        }
        // Text is placed by its baseline but samples by the middle of the row, so both are worked
        // out from the row's top edge.
        const double baseline = box.y + row * unit + canvas.ascent();
        const double middle = box.y + row * unit + unit / 2;
        switch (item.sample) {
        case Sample::Line: {
            const ChartPoint line[] = { { x, middle }, { x + sampleWidth, middle } };
            canvas.polyline(line, item.pen);
            break;
        }
        case Sample::Circle:
            canvas.circle(x + sampleWidth / 2, middle, unit / 4, item.pen);
            break;
        case Sample::Bar:
            canvas.fillRectangle(x, box.y + row * unit + unit / 4, sampleWidth, unit / 2, kBarFill);
            canvas.strokeRectangle(x, box.y + row * unit + unit / 4, sampleWidth, unit / 2, item.pen);
            break;
        }
        canvas.text(x + sampleWidth + gap, baseline, item.label, TextAnchor::Left, kInk);
        x += width + 1.5 * unit;
    }
    return (row + 1) * unit;
}

// Measures the same strings that drawFrame prints later, so the room kept for them fits. Without
// ticks the width is 0.
double widestLabel(const ChartCanvas& canvas, const AxisTicks& ticks, const NumberLocale& locale)
{
    double widest = 0;
    for (double v : ticks.values)
        widest = std::max(widest, canvas.textWidth(tickLabel(v, ticks.decimals, locale)));
    return widest;
}

// Lays out the legend, the axis titles and the tick labels around the plot and draws them,
// with the grid; returns the plot area and its scales, or nothing when the box leaves no room
// for a plot (then only the legend is drawn).
std::optional<PlotFrame> drawFrame(ChartCanvas& canvas, ChartBox box, const std::vector<LegendItem>& legend,
    const AxisTicks& x, const AxisTicks& y, const std::string& xTitle, const std::string& yTitle,
    const NumberLocale& locale)
{
    const double unit = canvas.lineHeight();
    const double pad = unit / 2;
    const ChartBox inner { box.x + pad, box.y + pad, box.width - 2 * pad, box.height - 2 * pad };
    // The legend comes first because its height is known only once its items have wrapped, and the
    // plot begins below it.
    const double legendHeight = drawLegend(canvas, inner, legend);

    PlotArea plot;
    // The pad holds the tick mark (unit / 4) and the space between mark and label (pad / 2, also
    // unit / 4), so the widest label begins at inner.x.
    plot.left = inner.x + widestLabel(canvas, y, locale) + pad;
    // Half the last x label may stand out on the right.
    plot.right
        = inner.x + inner.width - std::max(pad, canvas.textWidth(tickLabel(x.values.back(), x.decimals, locale)) / 2);
    // The y title stands above the axis, so it needs no turning.
    const double yTitleBaseline = inner.y + legendHeight + pad + canvas.ascent();
    // Room for the half of the top tick label that stands above the axis.
    plot.top = yTitleBaseline + unit;
    // Below the plot come a tick mark, a line of tick labels and a line for the x title. With unit
    // 16 that is 4 + 16 + 16 = 36, which is 2 * 16 + 8 / 2.
    plot.bottom = inner.y + inner.height - 2 * unit - pad / 2;
    // A box too small for its labels can make these differences negative, which this test catches
    // as well. Both sides must measure at least one line of text.
    if (plot.right - plot.left < unit || plot.bottom - plot.top < unit)
        return std::nullopt;
    canvas.text(inner.x, yTitleBaseline, yTitle, TextAnchor::Left, kInk);

    const LinearScale xScale { x.low, x.high, plot.left, plot.right };
    const LinearScale yScale { y.low, y.high, plot.bottom, plot.top };
    const ChartPen grid { kGrid, 1, LineStyle::Solid };
    const double tick = unit / 4;
    // Grid lines and tick marks are painted before the caller draws any data, so the data covers
    // them.
    for (double v : y.values) {
        const double at = yScale(v);
        const ChartPoint line[] = { { plot.left, at }, { plot.right, at } };
        canvas.polyline(line, grid);
        const ChartPoint mark[] = { { plot.left - tick, at }, { plot.left, at } };
        canvas.polyline(mark, { kFrame, 1, LineStyle::Solid });
        // The baseline lies about half an ascent below the tick, which centres the digits on the
        // grid line.
        canvas.text(plot.left - tick - pad / 2, at + canvas.ascent() / 2 - canvas.lineUnit(),
            tickLabel(v, y.decimals, locale), TextAnchor::Right, kInk);
    }
    for (double v : x.values) {
        const double at = xScale(v);
        const ChartPoint line[] = { { at, plot.top }, { at, plot.bottom } };
        canvas.polyline(line, grid);
        const ChartPoint mark[] = { { at, plot.bottom }, { at, plot.bottom + tick } };
        canvas.polyline(mark, { kFrame, 1, LineStyle::Solid });
        canvas.text(
            at, plot.bottom + tick + canvas.ascent(), tickLabel(v, x.decimals, locale), TextAnchor::Centre, kInk);
    }
    canvas.text(
        (plot.left + plot.right) / 2, plot.bottom + tick + unit + canvas.ascent(), xTitle, TextAnchor::Centre, kInk);
    return PlotFrame { plot, xScale, yScale };
}

// Both charts call this after their data, because grid lines, bars and the mean line reach the
// edge of the plot and would paint over the frame.
void drawFrameLine(ChartCanvas& canvas, const PlotArea& plot)
{
    canvas.strokeRectangle(
        plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top, { kFrame, 1, LineStyle::Solid });
}

void drawMessage(ChartCanvas& canvas, ChartBox box, const std::string& message)
{
    canvas.text(box.x + box.width / 2, box.y + box.height / 2, message, TextAnchor::Centre, kInk);
}

void horizontalLine(ChartCanvas& canvas, const PlotArea& plot, double at, const ChartPen& pen)
{
    const ChartPoint line[] = { { plot.left, at }, { plot.right, at } };
    canvas.polyline(line, pen);
}

} // namespace

// The result refers into `texts` or to a static empty string, so it must not be used after `texts`
// is gone.
const std::string& chartStateText(ChartState state, const ChartTexts& texts)
{
    static const std::string none;
    switch (state) {
    case ChartState::TooFewValues:
        return texts.tooFewValues;
    case ChartState::AllValuesEqual:
        return texts.allValuesEqual;
    case ChartState::NotFinite:
        return texts.notFinite;
    case ChartState::Drawable:
        break;
    }
    return none;
}

void drawRunChart(ChartCanvas& canvas, ChartBox box, std::span<const double> values, const RunChart& chart,
    const ChartTexts& texts, const NumberLocale& locale)
{
    if (chart.state != ChartState::Drawable) {
        drawMessage(canvas, box, chartStateText(chart.state, texts));
        return;
    }
    const StopTimeStatistics& s = chart.statistics;
    const ChartPen seriesPen { kSeries, 1.5, LineStyle::Solid };
    const ChartPen sigmaPen { kMeanPlus3Sigma, 1.5, LineStyle::Dashed };
    const ChartPen maximumPen { kMaximum, 1.5, LineStyle::Dotted };
    const ChartPen outlierPen { kOutlier, 1.5, LineStyle::Solid };

    std::vector<LegendItem> legend = {
        { Sample::Line, seriesPen, texts.values },
        { Sample::Line, kMeanPen, texts.mean + " " + milliseconds(s.mean, locale) },
        { Sample::Line, sigmaPen, texts.meanPlus3Sigma + " " + milliseconds(s.meanPlus3Sigma, locale) },
        { Sample::Line, maximumPen, texts.maximum + " " + milliseconds(s.maximum, locale) },
    };
    // The same condition guards the line in the plot further down; the two must agree, or the
    // legend would name a line that is not there.
    if (s.hasTestTime)
        legend.push_back({ Sample::Line, kTestTimePen, texts.testTime + " " + milliseconds(s.testTime, locale) });
    if (!chart.outliers.empty())
        legend.push_back({ Sample::Circle, outlierPen, texts.outliers + ": " + std::to_string(chart.outliers.size()) });

    const std::optional<PlotFrame> frame
        = drawFrame(canvas, box, legend, chart.x, chart.y, texts.valueNumber, texts.stopTime, locale);
    if (!frame)
        return;
    const PlotArea& plot = frame->plot;
    const LinearScale& xScale = frame->x;
    const LinearScale& yScale = frame->y;

    // These lines go under the series, which is painted afterwards and stays readable where it
    // crosses them.
    horizontalLine(canvas, plot, yScale(s.mean), kMeanPen);
    horizontalLine(canvas, plot, yScale(s.meanPlus3Sigma), sigmaPen);
    horizontalLine(canvas, plot, yScale(s.maximum), maximumPen);
    if (s.hasTestTime)
        horizontalLine(canvas, plot, yScale(s.testTime), kTestTimePen);

    // One column for each smallest visible detail: a plot 500 wide with a column width of 2 gives
    // 250. The cast rounds down, so a plot narrower than one column would give 0 without the lower
    // limit of 1.
    const int columns = std::max(1, static_cast<int>((plot.right - plot.left) / canvas.columnWidth()));
    const RunChartTrace trace = traceOf(values, chart, columns);
    std::vector<ChartPoint> line;
    // A column adds one or two points, so this is the most the line can need.
    line.reserve(trace.columns.size() * 2);
    for (const ChartColumn& column : trace.columns) {
        const double at = xScale(column.position());
        if (column.end - column.begin == 1) {
            line.push_back({ at, yScale(column.first) });
            continue;
        }
        // A column of many values: one stroke over their whole range, begun at the end nearer
        // its first value, so the line zigzags through the columns with two segments each.
        const bool downFirst = column.first - column.minimum <= column.maximum - column.first;
        // With first 12, minimum 10 and maximum 20 the distances are 2 and 8, so the stroke starts
        // at 10 and ends at 20. With first 18 it runs from 20 to 10. Both points share one x,
        // which makes the stroke vertical.
        line.push_back({ at, yScale(downFirst ? column.minimum : column.maximum) });
        line.push_back({ at, yScale(downFirst ? column.maximum : column.minimum) });
    }
    canvas.polyline(line, seriesPen);
    // Few values: each one gets a dot, so single stops can be counted.
    if (static_cast<double>(values.size()) * 6 * canvas.lineUnit() <= plot.right - plot.left) {
        // The limit is 6 line units of plot width per value: with a line unit of 1, 100 values get
        // dots from a width of 600 upwards.
        for (const ChartColumn& column : trace.columns)
            canvas.circle(xScale(column.position()), yScale(column.first), 1.5 * canvas.lineUnit(), seriesPen);
    }
    // The marks are in axis values and need the same scales as the series. They are painted after
    // it so that the rings stay on top.
    for (const ChartPoint& mark : trace.outlierMarks)
        canvas.circle(xScale(mark.x), yScale(mark.y), 4 * canvas.lineUnit(), outlierPen);
    drawFrameLine(canvas, plot);
}

void drawHistogram(
    ChartCanvas& canvas, ChartBox box, const HistogramChart& chart, const ChartTexts& texts, const NumberLocale& locale)
{
    if (chart.state != ChartState::Drawable) {
        drawMessage(canvas, box, chartStateText(chart.state, texts));
        return;
    }
    const StopTimeStatistics& s = chart.statistics;
    const ChartPen barPen { kBarEdge, 1, LineStyle::Solid };
    const ChartPen curvePen { kCurve, 2, LineStyle::Solid };

    std::vector<LegendItem> legend = {
        { Sample::Bar, barPen, texts.values },
        { Sample::Line, curvePen, texts.normalCurve },
        { Sample::Line, kMeanPen, texts.mean + " " + milliseconds(s.mean, locale) },
    };
    if (s.hasTestTime)
        legend.push_back({ Sample::Line, kTestTimePen, texts.testTime + " " + milliseconds(s.testTime, locale) });

    // The stop time runs along x here, while the run chart has it on y.
    const std::optional<PlotFrame> frame
        = drawFrame(canvas, box, legend, chart.x, chart.y, texts.stopTime, texts.count, locale);
    if (!frame)
        return;
    const PlotArea& plot = frame->plot;
    const LinearScale& xScale = frame->x;
    const LinearScale& yScale = frame->y;

    for (size_t i = 0; i < chart.counts.size(); ++i) {
        // An empty bin would otherwise leave a flat outline on the axis.
        if (chart.counts[i] == 0)
            continue;
        const double left = xScale(chart.binLow + chart.binWidth * static_cast<double>(i));
        // Worked out from the next index, not as left plus a width, so that neighbouring bars
        // share exactly the same edge. With binLow 100 and binWidth 5, bin 2 runs from 110 to 115.
        const double right = xScale(chart.binLow + chart.binWidth * static_cast<double>(i + 1));
        const double top = yScale(static_cast<double>(chart.counts[i]));
        canvas.fillRectangle(left, top, right - left, plot.bottom - top, kBarFill);
        canvas.strokeRectangle(left, top, right - left, plot.bottom - top, barPen);
    }
    std::vector<ChartPoint> curve;
    curve.reserve(chart.normalCurve.size());
    // The curve's y values are read on the count axis, so bars and curve share one scale.
    for (const ChartPoint& p : chart.normalCurve)
        curve.push_back({ xScale(p.x), yScale(p.y) });
    canvas.polyline(curve, curvePen);

    auto verticalLine = [&](double value, const ChartPen& pen) {
        const ChartPoint line[] = { { xScale(value), plot.top }, { xScale(value), plot.bottom } };
        canvas.polyline(line, pen);
    };
    // Painted after bars and curve, which would otherwise hide parts of these lines.
    verticalLine(s.mean, kMeanPen);
    if (s.hasTestTime)
        verticalLine(s.testTime, kTestTimePen);
    drawFrameLine(canvas, plot);
}

} // namespace tarvik
