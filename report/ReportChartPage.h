#pragma once
// The report's chart page: both stop-time charts (run chart above, histogram below) drawn as
// PDF vector paths from the same geometry and drawing as the chart window
// (core/ChartDrawing.h), on an A4 page of its own.

#include "core/ChartDrawing.h"
#include "core/NumberFormat.h"
#include "report/PdfWriter.h"

#include <span>
#include <string>

namespace tarvik {

// Begins a new 210 x 297 mm page and draws the title and both charts of `values` within the
// report's margins. Texts are UTF-8 (converted to the fonts' code page here); numbers follow
// `locale`. Series that cannot be drawn (fewer than 2 values, all equal) get the chart's
// message instead.
void writeChartPage(PdfWriter& pdf, std::span<const double> values, const std::string& title, const ChartTexts& texts,
    const NumberLocale& locale);

// The width of UTF-8 `text` in Helvetica at 1 point, from the font's standard advance widths
// (characters beyond ASCII count as 0.556 em, the width of most accented letters).
double helveticaWidth(std::string_view text);

} // namespace tarvik
