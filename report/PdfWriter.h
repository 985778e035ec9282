#pragma once
// PdfWriter: a small writer of PDF 1.4 documents with the fourteen standard fonts, lines, circles
// drawn as polylines, Bézier curves, filled rectangles and uncompressed inline RGB pictures.
//
// Callers place everything in whole millimetres from the bottom-left corner of the page; line
// widths, dash lengths and font sizes are points. Text is handed over as bytes in Windows-1250
// (the fonts' encoding); converting from UTF-8 is the caller's job (core/Cp1250.h).
//
// The whole document is built in memory. Calling order: startCreating, optionally the document
// information, then for each page addPage followed by drawing, then finishCreating, then
// saveToFile (any number of times). Drawing before the first addPage is discarded by it.
// Calling a drawing operation, addPage or finishCreating without startCreating, or
// finishCreating twice, is a programming error and is not guarded against.
//
// The objects are numbered in a fixed scheme: 1 information, 2 outlines, 3 to 16 the fonts
// F1 to F14, 17 the font encoding, 18 the shared resources, 19 the catalog, 20 the page tree,
// and for page k (from 0) 21 + 3k the page, 22 + 3k its content stream, 23 + 3k its length.

#include "core/FileResult.h"
#include "core/Picture.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Points (1/72 inch) per millimetre, for laying pages out in millimetres.
inline constexpr double kPointsPerMillimetre = 72 / 25.4;

// UTF-8 text as the report's fonts print it: in their code page (Windows-1250), with control
// characters (tab, CR, LF, DEL) as blanks.
std::string printableCp1250(std::string_view utf8);

// A colour as percentages of full intensity, 0 to 100 each.
struct PdfRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

class PdfWriter {
public:
    PdfWriter();

    // Begins a new document, discarding everything written before.
    void startCreating();

    // Finishes the open page, if any, and begins a page of SizeX x SizeY millimetres.
    void addPage(double SizeX, double SizeY);

    // Text with its baseline starting at (X, Y). FontName is the font index 1 to 14 (clamped):
    // 1-4 Helvetica (regular, bold, oblique, bold oblique), 5-8 Courier, 9-12 Times, 13 Symbol,
    // 14 ZapfDingbats. Parentheses are removed from the text (removeParentheses); a backslash is
    // written escaped, so it prints as itself.
    void textXY(int X, int Y, int FontName, int FontSize, std::string_view Text);

    // A stroked line; a dash pattern is set only when both DashOn and DashOff are non-zero.
    void line(int x1, int y1, int x2, int y2, int Width, int DashOn, int DashOff);

    // The four sides of the rectangle with opposite corners (x1, y1) and (x2, y2).
    void rectangle(int x1, int y1, int x2, int y2, int Width, int DashOn, int DashOff);

    // A polyline on the circle of radius r around (x, y); angles in degrees, 0 straight up,
    // growing clockwise. Corners below 1 count as 1.
    void polygon(int x, int y, int r, int StartAngle, int StopAngle, int Corners, int Width, int DashOn, int DashOff);

    // A filled and stroked rectangle with lower-left corner (x, y); keeps the page's line
    // width and dash.
    void filledRectangle(int x, int y, int Width, int Height, PdfRgb PenColor, PdfRgb FillColor);

    // A cubic curve from (XB, YB) to (XE, YE) with control points (PBX, PBY) and (PEX, PEY).
    void bezier(int XB, int YB, int XE, int YE, int PBX, int PBY, int PEX, int PEY);

    // The picture as an inline RGB image stretched over the box with lower-left corner (X, Y)
    // and size Width x Height millimetres. The samples are written raw, except that a 73
    // following a 69 becomes 72, so that no reader takes them for the end of the image ("EI").
    void image(const Picture& Bitmap, int X, int Y, int Width, int Height);

    // Path operators for vector drawings (the report's chart page). Unlike the calls above they
    // take points, as fractions, from the bottom-left corner of the page; numbers are written
    // with at most two decimals and a "." whatever the locale ("12.5", "100", "-3.25").
    // Colours are components from 0 to 1, written with three decimals like fixedPoint.
    // saveState and restoreState bracket a drawing, so its colours, width and dash do not
    // reach what the page draws after it.
    void saveState();                                                               // q
    void restoreState();                                                            // Q
    void moveTo(double x, double y);                                                // m
    void lineTo(double x, double y);                                                // l
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3); // c
    void closePath();                                                               // h
    void rectanglePath(double x, double y, double width, double height);            // re
    void setStrokeColour(double r, double g, double b);                             // RG
    void setFillColour(double r, double g, double b);                               // rg
    void setLineWidth(double width);                                                // w
    // A dash of `on` points drawn and `off` points left out; 0 for either: a solid line.
    void setDash(double on, double off); // d
    void stroke();                       // S
    void fill();                         // f
    void fillAndStroke();                // B
    // Text with its baseline starting at (x, y) points, in the font of textXY's index, of the
    // given size in points; parentheses are removed and backslashes escaped as there.
    void textAt(double x, double y, int FontName, double FontSize, std::string_view Text);

    // A number of a path operator: at most two decimals, trailing zeros dropped, no "-0".
    static std::string pathNumber(double value);

    // Completes the document; adds one empty A4 portrait page when none was begun.
    void finishCreating();

    // Writes the finished document to the file, creating or replacing it through replaceFile
    // (core/AtomicFile.h), so a failed write never leaves a half-written report nor destroys an
    // earlier one. The error is "<file>: <the system's reason>".
    FileStatus saveToFile(const std::string& FileName) const;

    // Removes every "(" and ")" byte from the text.
    static void removeParentheses(std::string& text);

    // The document bytes: the header after startCreating, the whole file after finishCreating.
    const std::string& bytes() const;

    // Document information, UTF-8; an empty value is left out of the file. The dates are 14 digits
    // (YYYYMMDDhhmmss); any other length means the local time of finishCreating.
    void setProducer(std::string value) { m_producer = std::move(value); }
    void setAuthor(std::string value) { m_author = std::move(value); }
    void setCreator(std::string value) { m_creator = std::move(value); }
    void setTitle(std::string value) { m_title = std::move(value); }
    void setSubject(std::string value) { m_subject = std::move(value); }
    void setKeywords(std::string value) { m_keywords = std::move(value); }
    void setCreationDate(std::string value) { m_creationDate = std::move(value); }
    void setModDate(std::string value) { m_modDate = std::move(value); }

    // The clock that dates the document when no date is set; tests fix it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // pt(v): millimetres to whole points, round(v * 72 / 25.4), halves to even.
    static long long pt(double millimetres);
    // The fixed-point form of page sizes and colours: 6 significant digits, printed with
    // exactly three decimals and a "." whatever the locale (595.276, 0.500).
    static std::string fixedPoint(double value);

private:
    void finishPage();
    void appendImage(const Picture& bitmap, long long x, long long y, long long width, long long height);
    void appendInfoString(std::string_view key, const std::string& value);
    // One line of text in `font`, at a size and position already written as PDF numbers.
    void appendText(
        int font, const std::string& size, const std::string& x, const std::string& y, std::string_view Text);
    std::string currentDateDigits() const;
    void recordOffset(size_t object, size_t offset);

    // Bytes kept as pieces, so that picture samples and finished pages move from stream to
    // stream without being copied again.
    class PieceStream {
    public:
        // The piece that operators are appended to.
        std::string& tail();
        void appendMoved(std::string&& bytes);
        void appendMoved(PieceStream&& other);
        size_t size() const;
        void appendTo(std::string& out) const;
        const std::vector<std::string>& pieces() const { return m_pieces; }
        void clear();

    private:
        std::vector<std::string> m_pieces;
        bool m_lastSealed = false;
    };

    // The document is m_pdf (header and objects 1 to 20), m_pagesStream and m_trailer (the
    // cross-reference section and the trailer); bytes() joins them on demand.
    std::string m_pdf;
    std::vector<std::string> m_xref;
    PieceStream m_pagesStream;
    PieceStream m_pageStream;
    std::string m_trailer;
    bool m_finished = false;
    mutable std::string m_joined;
    mutable bool m_joinedValid = false;
    int32_t m_objectCount = 0;
    int32_t m_pageCount = 0;
    int64_t m_startXref = 0;

    std::string m_producer;
    std::string m_author;
    std::string m_creator;
    std::string m_title;
    std::string m_subject;
    std::string m_keywords;
    std::string m_creationDate;
    std::string m_modDate;

    Clock m_clock;
};

} // namespace tarvik
