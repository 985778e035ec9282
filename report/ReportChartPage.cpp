/*
 * Adds one A4 page to a PDF: a bold title, with a run chart above a histogram of the same values.
 * The chart routines draw through the ChartCanvas interface, and the canvas here turns each call
 * into path and text operators of PdfWriter. Charts count y downwards from the top of the page
 * while the writer counts it upwards from the bottom, so y is converted just before it is written.
 * Each drawing call sets the colours it needs, and the pen calls also width and dash, because
 * these persist in the page's graphics state. The writer must already have been started, and
 * finishing the document is left to the caller.
 */
#include "ReportChartPage.h"

#include "core/Utf8.h"

#include <array>
#include <vector>

namespace tarvik {
namespace {

constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
constexpr double kPageHeight = kPageHeightMm * kPointsPerMillimetre;
// The report's margins: 15 mm left and right.
constexpr double kLeft = 15 * kPointsPerMillimetre;
// 195 is the page width of 210 less the 15 mm margin, leaving 180 mm or about 510.24 points for
// the charts.
constexpr double kRight = 195 * kPointsPerMillimetre;
constexpr int kHelvetica = 1;
constexpr int kHelveticaBold = 2;
constexpr double kFontSize = 8;
constexpr double kTitleSize = 14;

// Helvetica's advance widths of the characters 32 to 126, in thousandths of an em.
constexpr std::array<short, 95> kHelveticaWidths = { 278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278,
    333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722,
    722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,
    278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556,
    333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584 };

// The canvas on a PDF page: points, y downwards from the top of the page as ChartCanvas
// wants it, turned upwards here.
class PdfChartCanvas : public ChartCanvas {
public:
    explicit PdfChartCanvas(PdfWriter& pdf)
        : m_pdf(pdf)
    {
    }

    // Pen widths are multiplied by this in usePen, so a pen of width 2 is drawn 1 point wide.
    double lineUnit() const override { return 0.5; }
    double lineHeight() const override { return kFontSize * 1.25; }
    double ascent() const override { return kFontSize * 0.718; }
    // Half a point: finer than a printer shows, coarse enough to keep a million values small.
    double columnWidth() const override { return 0.5; }
    // Measured with the regular Helvetica table, so it holds only while text() prints in
    // kHelvetica at kFontSize.
    double textWidth(std::string_view text) const override { return helveticaWidth(text) * kFontSize; }

    void polyline(std::span<const ChartPoint> points, const ChartPen& pen) override
    {
        // A line needs two points, and points[0] below must not be read from an empty span.
        if (points.size() < 2)
            return;
        usePen(pen);
        m_pdf.moveTo(points[0].x, flip(points[0].y));
        for (size_t i = 1; i < points.size(); ++i)
            m_pdf.lineTo(points[i].x, flip(points[i].y));
        m_pdf.stroke();
    }

    void fillRectangle(double x, double y, double width, double height, ChartColour fill) override
    {
        m_pdf.setFillColour(fill.r / 255.0, fill.g / 255.0, fill.b / 255.0);
        // The PDF rectangle starts at its lower-left corner, which is y + height on the canvas: y
        // 100 and height 50 give 841.89 - 150 = 691.89.
        m_pdf.rectanglePath(x, flip(y + height), width, height);
        m_pdf.fill();
    }

    void strokeRectangle(double x, double y, double width, double height, const ChartPen& pen) override
    {
        usePen(pen);
        m_pdf.rectanglePath(x, flip(y + height), width, height);
        m_pdf.stroke();
    }

    void circle(double x, double y, double radius, const ChartPen& pen) override
    {
        usePen(pen);
        // Four cubic arcs; the control points at 0.5523 of the radius keep them round.
        const double k = 0.5523 * radius;
        // Only the centre is flipped; the circle is symmetric, so the arcs can be laid out
        // directly in upward coordinates.
        const double cy = flip(y);
        m_pdf.moveTo(x + radius, cy);
        m_pdf.curveTo(x + radius, cy + k, x + k, cy + radius, x, cy + radius);
        m_pdf.curveTo(x - k, cy + radius, x - radius, cy + k, x - radius, cy);
        m_pdf.curveTo(x - radius, cy - k, x - k, cy - radius, x, cy - radius);
        m_pdf.curveTo(x + k, cy - radius, x + radius, cy - k, x + radius, cy);
        m_pdf.closePath();
        m_pdf.stroke();
    }

    void text(double x, double y, std::string_view text, TextAnchor anchor, ChartColour colour) override
    {
        double left = x;
        // Text 40 points wide at x = 100 starts at 80 when centred, and at 60 when anchored at its
        // right end.
        if (anchor != TextAnchor::Left)
            left -= textWidth(text) / (anchor == TextAnchor::Centre ? 2 : 1);
        m_pdf.setFillColour(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
        m_pdf.textAt(left, flip(y), kHelvetica, kFontSize, printableCp1250(text));
    }

private:
    static double flip(double y) { return kPageHeight - y; }

    void usePen(const ChartPen& pen)
    {
        m_pdf.setStrokeColour(pen.colour.r / 255.0, pen.colour.g / 255.0, pen.colour.b / 255.0);
        m_pdf.setLineWidth(pen.width * lineUnit());
        // Solid has to clear the dash explicitly, or a line after a dashed one would inherit its
        // pattern.
        switch (pen.style) {
        case LineStyle::Solid:
            m_pdf.setDash(0, 0);
            break;
        case LineStyle::Dashed:
            m_pdf.setDash(3, 2);
            break;
        case LineStyle::Dotted:
            m_pdf.setDash(1, 1.5);
            break;
        }
    }

    PdfWriter& m_pdf;
};

} // namespace

// Width in ems for a font size of 1, from UTF-8 text. Characters beyond ASCII are estimated at 556
// and counted once, by skipping continuation bytes: "Až" gives 667 + 556 = 1223, so 1.223, or
// 9.784 points at size 8.
double helveticaWidth(std::string_view text)
{
    double thousandths = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c <= 126)
            thousandths += kHelveticaWidths[c - 32];
        else if (!isUtf8Continuation(c)) // the first byte of a character beyond ASCII
            thousandths += 556;
    }
    return thousandths / 1000;
}

void writeChartPage(PdfWriter& pdf, std::span<const double> values, const std::string& title, const ChartTexts& texts,
    const NumberLocale& locale)
{
    pdf.addPage(kPageWidthMm, kPageHeightMm);
    // Must follow addPage, since the operator belongs to the new page's content, and needs the
    // restoreState at the end.
    pdf.saveState();
    pdf.setFillColour(0, 0, 0);
    pdf.textAt(kLeft, kPageHeight - 20 * kPointsPerMillimetre, kHelveticaBold, kTitleSize, printableCp1250(title));
    PdfChartCanvas canvas(pdf);
    const double width = kRight - kLeft;
    // Two charts of equal height between the title and the bottom margin of 20 mm.
    const double top = 28 * kPointsPerMillimetre;
    // In points, (841.89 - 56.69 - 79.37) / 2, about 352.91 for each chart.
    const double height = (kPageHeight - 20 * kPointsPerMillimetre - top) / 2;
    drawRunChart(canvas, { kLeft, top, width, height }, values, runChartOf(values), texts, locale);
    drawHistogram(canvas, { kLeft, top + height, width, height }, histogramOf(values), texts, locale);
    pdf.restoreState();
}

} // namespace tarvik
