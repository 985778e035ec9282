#pragma once
// Drawing the two stop-time charts on any surface: the chart window paints them with Qt, the
// report writes them as PDF paths. Both draw through ChartCanvas, so the layout (plot area,
// axes, ticks, legend, lines, bars, marks) is decided once, here, from the chart geometry
// (core/StopTimeChart.h).
//
// Canvas coordinates start at the top-left corner and grow rightwards and downwards, in the
// canvas' own unit (pixels on a screen, points on a PDF page). Texts are UTF-8.

#include "core/NumberFormat.h"
#include "core/StopTimeChart.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

struct ChartColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

enum class LineStyle { Solid, Dashed, Dotted };

struct ChartPen {
    ChartColour colour;
    double width = 1; // in units of ChartCanvas::lineUnit()
    LineStyle style = LineStyle::Solid;
};

enum class TextAnchor { Left, Centre, Right };

class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    // The width of a thin line, the height of a line of text and the ascent of the font, in
    // canvas units.
    virtual double lineUnit() const = 0;
    virtual double lineHeight() const = 0;
    virtual double ascent() const = 0;
    // The width of the smallest detail worth drawing apart (a pixel column); long series are
    // cut into columns of this width.
    virtual double columnWidth() const = 0;
    virtual double textWidth(std::string_view text) const = 0;

    virtual void polyline(std::span<const ChartPoint> points, const ChartPen& pen) = 0;
    virtual void fillRectangle(double x, double y, double width, double height, ChartColour fill) = 0;
    virtual void strokeRectangle(double x, double y, double width, double height, const ChartPen& pen) = 0;
    virtual void circle(double x, double y, double radius, const ChartPen& pen) = 0;
    // Text with its baseline at y, anchored at x.
    virtual void text(double x, double y, std::string_view text, TextAnchor anchor, ChartColour colour) = 0;
};

// The words a chart prints; English by default, the window and the report hand translations.
struct ChartTexts {
    std::string valueNumber = "Value number";
    std::string stopTime = "Stop time [ms]";
    std::string count = "Count";
    std::string values = "Stop times";
    std::string mean = "Mean";
    std::string meanPlus3Sigma = "Mean + 3 sigma";
    std::string maximum = "Maximum";
    std::string testTime = "Test time";
    std::string outliers = "Outliers";
    std::string normalCurve = "Normal curve";
    std::string tooFewValues = "At least 2 stop times are needed for a chart.";
    std::string allValuesEqual = "All stop times are equal: there is no spread to draw.";
    std::string notFinite = "A stop time is not a number: there is no chart.";
};

struct ChartBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The run chart of `values` (the series `chart` was made from) inside `box`.
void drawRunChart(ChartCanvas& canvas, ChartBox box, std::span<const double> values, const RunChart& chart,
    const ChartTexts& texts, const NumberLocale& locale);

void drawHistogram(ChartCanvas& canvas, ChartBox box, const HistogramChart& chart, const ChartTexts& texts,
    const NumberLocale& locale);

// Why a chart in this state is not drawn; empty for a drawable one.
const std::string& chartStateText(ChartState state, const ChartTexts& texts);

} // namespace tarvik
