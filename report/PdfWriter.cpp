/*
 * Builds a PDF file in memory and returns or saves it. The order of calls is startCreating,
 * addPage before drawing on a page, finishCreating, then bytes or saveToFile. Drawing appends
 * operators to m_pageStream, which finishPage moves into m_pagesStream when the next page or the
 * end comes. finishCreating writes the shared objects to m_pdf and the cross-reference table to
 * m_trailer; the file is m_pdf, m_pagesStream and m_trailer in that order. Page offsets stay
 * relative to m_pagesStream until the size of m_pdf is known.
 */
#include "PdfWriter.h"

#include "core/AtomicFile.h"
#include "core/Cp1250.h"
#include "core/Units.h"
#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>

namespace tarvik {

// Replaces control bytes one for one, so "A", tab, "B" becomes "A B". The test runs on unsigned
// values, because bytes from 0x80 on would be negative in a signed char and count as control
// bytes.
std::string printableCp1250(std::string_view utf8)
{
    std::string bytes = utf8ToCp1250(utf8);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, ' ');
    return bytes;
}
namespace {

constexpr std::string_view kHeader = "%PDF-1.4\r\n\r\n";
// Numbers 1 to 20 are the information, outlines, 14 fonts, encoding, resources, catalogue and page
// tree. The texts below spell these numbers out, so a change here means changing them too.
constexpr int kFixedObjects = 20;

// The position gives the font number: the first entry is F1 in object 3, the last F14 in object
// 16. Reordering changes the font of existing text calls.
constexpr std::array<std::string_view, 14> kBaseFonts {
    "Helvetica",
    "Helvetica-Bold",
    "Helvetica-Oblique",
    "Helvetica-BoldOblique",
    "Courier",
    "Courier-Bold",
    "Courier-Oblique",
    "Courier-BoldOblique",
    "Times-Roman",
    "Times-Bold",
    "Times-Italic",
    "Times-BoldItalic",
    "Symbol",
    "ZapfDingbats",
};

constexpr std::string_view kOutlines = "2 0 obj\r\n<< /Type /Outlines /Count 0 >>\r\nendobj\r\n";

// WinAnsiEncoding with the differences that make it Windows-1250.
constexpr std::string_view kEncoding
    = "17 0 obj\r\n<< /Type /Encoding /BaseEncoding /WinAnsiEncoding\r\n/Differences [131 /.notdef 136 /.notdef "
      "140 /Sacute /Tcaron 143 /Zacute 152 /.notdef 156 /sacute /tcaron 159 /zacute 161 /caron /breve /Lslash "
      "165 /Aogonek 170 /Scedilla 175 /Zdotaccent 178 /ogonek /lslash 185 /aogonek /scedilla 188 /Lcaron "
      "/hungarumlaut /lcaron /zdotaccent /Racute 195 /Abreve 197 /Lacute /Cacute 200 /Ccaron 202 /Eogonek "
      "204 /Ecaron 207 /Dcaron /Dcroat /Nacute /Ncaron 213 /Ohungarumlaut 216 /Rcaron /Uring 219 "
      "/Uhungarumlaut 222 /Tcommaaccent 224 /racute 227 /abreve 229 /lacute /cacute 232 /ccaron 234 "
      "/eogonek 236 /ecaron 239 /dcaron /dcroat /nacute /ncaron 245 /ohungarumlaut 248 /rcaron /uring 251 "
      "/uhungarumlaut 254 /tcommaaccent /dotaccent] >>\r\nendobj\r\n";

// The names and object numbers must agree with fontObject and with the /F names appendText writes.
// XObject stays empty because pictures are written inline in the page's content.
constexpr std::string_view kResources
    = "18 0 obj\r\n<< /ProcSet [ /PDF /Text /ImageC]\r\n/XObject << >>\r\n/Font << /F1 3 0 R /F2 4 0 R "
      "/F3 5 0 R /F4 6 0 R /F5 7 0 R /F6 8 0 R /F7 9 0 R /F8 10 0 R /F9 11 0 R /F10 12 0 R /F11 13 0 R "
      "/F12 14 0 R /F13 15 0 R /F14 16 0 R >>\r\n>>\r\nendobj\r\n";

constexpr std::string_view kCatalog = "19 0 obj\r\n<< /Type /Catalog /Pages 20 0 R /Outlines 2 0 R >>\r\nendobj\r\n";

// Integers are printed in decimal without leading zeros, whatever the locale.
std::string num(long long value)
{
    std::array<char, 24> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A cross-reference entry has a fixed width, so offset 1234 is written as 0000001234.
std::string tenDigits(size_t offset)
{
    std::string digits = num(static_cast<long long>(offset));
    if (digits.size() < 10)
        digits.insert(0, 10 - digits.size(), '0');
    return digits;
}

// Inside a literal string a backslash starts an escape; doubling it keeps it a backslash
// (a trailing one would otherwise swallow the closing parenthesis and break the file).
void appendEscapedText(std::string& out, std::string_view text, bool escapeParentheses)
{
    // Page text comes with escapeParentheses false, since appendText has already removed its
    // parentheses; information strings keep theirs and pass true.
    for (const char c : text) {
        if (c == '\\' || (escapeParentheses && (c == '(' || c == ')')))
            out.push_back('\\');
        out.push_back(c);
    }
}

// `index` runs from 1 to 14: font 5 is object 7, named /F5, and takes element 4, Courier.
std::string fontObject(int index)
{
    return num(index + 2) + " 0 obj\r\n<< /Type /Font /Subtype /TrueType /Name /F" + num(index) + " /BaseFont /"
        + std::string(kBaseFonts[static_cast<size_t>(index - 1)]) + " /Encoding 17 0 R >>\r\nendobj\r\n";
}

} // namespace

PdfWriter::PdfWriter()
    : m_clock([] { return std::chrono::system_clock::now(); })
{
}

// Whole points: 210 mm is 595.28 and gives 595, 10 mm is 28.35 and gives 28.
long long PdfWriter::pt(double millimetres)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return static_cast<long long>(std::nearbyint(millimetres * 72 / kMillimetresPerInch));
}

// Rounds twice, first to six significant digits and then to three decimals: 1234.5678 becomes
// 1234.57 and is written "1234.570". to_chars ignores the locale, so the separator is a point, as
// PDF requires.
std::string PdfWriter::fixedPoint(double value)
{
    std::array<char, 64> buffer {};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    double rounded = 0;
    std::from_chars(buffer.data(), result.ptr, rounded);
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, 3);
    return std::string(buffer.data(), result.ptr);
}

// The characters are lost, not escaped: "Saw (old)" prints as "Saw old".
void PdfWriter::removeParentheses(std::string& text)
{
    std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
}

// Gives the string to append to, and opens a new one when there is none or the last was moved in.
// Call it again after appendMoved, because an earlier reference is then no longer the end of the
// stream.
std::string& PdfWriter::PieceStream::tail()
{
    if (m_pieces.empty() || m_lastSealed)
        m_pieces.emplace_back();
    m_lastSealed = false;
    return m_pieces.back();
}

// The bytes become a piece of their own without a copy. Sealing it makes later text start a new
// piece; appending to a large picture buffer could reallocate and copy it.
void PdfWriter::PieceStream::appendMoved(std::string&& bytes)
{
    m_pieces.push_back(std::move(bytes));
    m_lastSealed = true;
}

void PdfWriter::PieceStream::appendMoved(PieceStream&& other)
{
    for (std::string& piece : other.m_pieces)
        m_pieces.push_back(std::move(piece));
    m_lastSealed = true;
    // The moved-from strings are still in `other`; clearing it leaves an empty stream, ready for
    // the next page.
    other.clear();
}

// Page object offsets and stream lengths come from this sum, so every byte later written by
// appendTo has to be counted here.
size_t PdfWriter::PieceStream::size() const
{
    size_t size = 0;
    for (const std::string& piece : m_pieces)
        size += piece.size();
    return size;
}

void PdfWriter::PieceStream::appendTo(std::string& out) const
{
    for (const std::string& piece : m_pieces)
        out += piece;
}

void PdfWriter::PieceStream::clear()
{
    m_pieces.clear();
    m_lastSealed = false;
}

const std::string& PdfWriter::bytes() const
{
    // Until finishCreating has run this is only the header in m_pdf, without the pages drawn so
    // far.
    if (!m_finished)
        return m_pdf;
    // The parts are joined on the first call after finishing and the copy is kept. startCreating
    // and finishCreating mark it as out of date.
    if (!m_joinedValid) {
        m_joined.clear();
        m_joined.reserve(m_pdf.size() + m_pagesStream.size() + m_trailer.size());
        m_joined += m_pdf;
        m_pagesStream.appendTo(m_joined);
        m_joined += m_trailer;
        m_joinedValid = true;
    }
    return m_joined;
}

// The object number is the index into m_xref. For page objects the offset is relative to
// m_pagesStream; for the others it is the place in the file.
void PdfWriter::recordOffset(size_t object, size_t offset)
{
    if (m_xref.size() <= object)
        m_xref.resize(object + 1);
    m_xref[object] = tenDigits(offset);
}

void PdfWriter::startCreating()
{
    m_pdf.clear();
    m_pagesStream.clear();
    m_pageStream.clear();
    m_trailer.clear();
    m_finished = false;
    m_joined.clear();
    // clear alone keeps the capacity; this asks to give back the memory of the previous document's
    // joined copy.
    m_joined.shrink_to_fit();
    m_joinedValid = false;
    // One slot more than there are fixed objects, because index 0 belongs to the free entry that
    // heads the table.
    m_xref.assign(kFixedObjects + 1, std::string());
    m_objectCount = 0;
    m_pageCount = 0;
    m_startXref = 0;
    m_pdf.append(kHeader);
}

void PdfWriter::addPage(double SizeX, double SizeY)
{
    const std::string width = fixedPoint(SizeX * 72 / kMillimetresPerInch);
    const std::string height = fixedPoint(SizeY * 72 / kMillimetresPerInch);
    // The previous page must be closed before m_pageCount goes up, since finishPage works out its
    // object numbers from that count.
    if (m_pageCount > 0)
        finishPage();

    // Each page takes three numbers: its page object, its content and the content's length. The
    // first page has 21, 22 and 23, the second 24, 25 and 26.
    const long long n = kFixedObjects + 1 + 3LL * m_pageCount;
    m_xref.resize(static_cast<size_t>(n) + 3);

    recordOffset(static_cast<size_t>(n), m_pagesStream.size());
    m_pagesStream.tail().append(num(n) + " 0 obj\r\n<< /Type /Page /Parent 20 0 R\r\n/MediaBox [0 0 " + width + " "
        + height + "]\r\n/Contents " + num(n + 1) + " 0 R\r\n/Resources 18 0 R\r\n>>\r\nendobj\r\n");

    recordOffset(static_cast<size_t>(n + 1), m_pagesStream.size());
    // The length is not known before the page is drawn, so the dictionary refers to object n + 2,
    // which finishPage writes.
    m_pagesStream.tail().append(num(n + 1) + " 0 obj\r\n<< /Length " + num(n + 2) + " 0 R >>\r\nstream\r\n");

    m_pageStream.clear();
    ++m_pageCount;
}

void PdfWriter::finishPage()
{
    const long long n = kFixedObjects + 1 + 3LL * (m_pageCount - 1);
    // Taken before the move, which empties m_pageStream and would leave a length of 0.
    const size_t length = m_pageStream.size();
    m_pagesStream.appendMoved(std::move(m_pageStream));
    m_pagesStream.tail().append("endstream\r\nendobj\r\n");
    recordOffset(static_cast<size_t>(n + 2), m_pagesStream.size());
    m_pagesStream.tail().append(num(n + 2) + " 0 obj\r\n" + num(static_cast<long long>(length)) + "\r\nendobj\r\n");
    m_pageStream.clear();
}

// X and Y are millimetres from the lower left corner of the page and are rounded to whole points;
// FontSize is already in points.
void PdfWriter::textXY(int X, int Y, int FontName, int FontSize, std::string_view Text)
{
    appendText(FontName, num(FontSize), num(pt(X)), num(pt(Y)), Text);
}

void PdfWriter::appendText(
    int font, const std::string& size, const std::string& x, const std::string& y, std::string_view Text)
{
    // The bytes go out as they are, so the text must already be Windows-1250, which the fonts'
    // encoding expects; printableCp1250 gives that.
    std::string text(Text);
    removeParentheses(text);
    std::string& out = m_pageStream.tail();
    // A font number outside 1 to 14 has no entry in the resources, so 0 is written as F1 and 20 as
    // F14.
    out += "BT\r\n/F" + num(std::clamp(font, 1, 14)) + " " + size + " Tf\r\n" + x + " " + y + " Td\r\n(";
    appendEscapedText(out, text, false);
    out += ") Tj\r\nET\r\n";
}

void PdfWriter::line(int x1, int y1, int x2, int y2, int Width, int DashOn, int DashOff)
{
    std::string& out = m_pageStream.tail();
    out += num(Width) + " w\r\n";
    // The pattern is written for every line, so that a dashed line does not leave the next one
    // dashed. A zero in either value gives a solid line. Width and dashes are points, while the
    // ends are millimetres.
    if (DashOn != 0 && DashOff != 0)
        out += "[" + num(DashOn) + " " + num(DashOff) + "] 0 d\r\n";
    else
        out += "[] 0 d\r\n";
    out += num(pt(x1)) + " " + num(pt(y1)) + " m\r\n" + num(pt(x2)) + " " + num(pt(y2)) + " l\r\nS\r\n";
}

// Each side is stroked as a path of its own, so a dash pattern starts again at every corner.
void PdfWriter::rectangle(int x1, int y1, int x2, int y2, int Width, int DashOn, int DashOff)
{
    line(x1, y1, x2, y1, Width, DashOn, DashOff);
    line(x2, y1, x2, y2, Width, DashOn, DashOff);
    line(x2, y2, x1, y2, Width, DashOn, DashOff);
    line(x1, y2, x1, y1, Width, DashOn, DashOff);
}

// Angles are in degrees, clockwise from straight up, because sine gives x and cosine gives y.
// Points are rounded to whole millimetres: with r = 10, 45 degrees lies 7 to the right and 7 up.
void PdfWriter::polygon(
    int x, int y, int r, int StartAngle, int StopAngle, int Corners, int Width, int DashOn, int DashOff)
{
    double a = StartAngle * std::numbers::pi / 180;
    const double e = StopAngle * std::numbers::pi / 180;
    // Zero or fewer corners count as one, which keeps the division below from dividing by zero.
    const int c = Corners > 0 ? Corners : 1;
    const double step = (e - a) / c;
    const auto pointAt = [&](double angle) {
        return std::pair<int, int> { x + static_cast<int>(std::nearbyint(r * std::sin(angle))),
            y + static_cast<int>(std::nearbyint(r * std::cos(angle))) };
    };
    auto previous = pointAt(a);
    // The test comes after the drawing, so at least one segment is drawn even when both angles are
    // equal.
    do {
        a += step;
        const auto next = pointAt(a);
        line(previous.first, previous.second, next.first, next.second, Width, DashOn, DashOff);
        previous = next;
    } while (a < e);
}

void PdfWriter::filledRectangle(int x, int y, int Width, int Height, PdfRgb PenColor, PdfRgb FillColor)
{
    // Colours are percentages here, so 50 is written as 0.500. Both colours stay in force for
    // later drawing on the page unless restoreState brings back earlier ones.
    const auto component = [](uint8_t percent) { return fixedPoint(percent / 100.0); };
    std::string& out = m_pageStream.tail();
    out += component(PenColor.r) + " " + component(PenColor.g) + " " + component(PenColor.b) + " RG\r\n";
    out += component(FillColor.r) + " " + component(FillColor.g) + " " + component(FillColor.b) + " rg\r\n";
    out += num(pt(x)) + " " + num(pt(y)) + " " + num(pt(Width)) + " " + num(pt(Height)) + " re\r\nB\r\n";
}

// The parameters give start and end first and the control points last; the "c" operator wants both
// control points before the end, hence the changed order below.
void PdfWriter::bezier(int XB, int YB, int XE, int YE, int PBX, int PBY, int PEX, int PEY)
{
    std::string& out = m_pageStream.tail();
    out += num(pt(XB)) + " " + num(pt(YB)) + " m\r\n";
    out += num(pt(PBX)) + " " + num(pt(PBY)) + " " + num(pt(PEX)) + " " + num(pt(PEY)) + " " + num(pt(XE)) + " "
        + num(pt(YE)) + " c\r\nS\r\n";
}

std::string PdfWriter::pathNumber(double value)
{
    // PDF has no notation for infinity or NaN, and llrint gives no usable result for them.
    if (!std::isfinite(value))
        return "0";
    // Hundredths, rounded half to even like pt(); a value that rounds to zero is "0", never "-0".
    const long long hundredths = std::llrint(value * 100);
    if (hundredths == 0)
        return "0";
    const long long whole = std::llabs(hundredths) / 100;
    const long long fraction = std::llabs(hundredths) % 100;
    // The sign comes from the hundredths, because the whole part may be 0: -0.5 is -50 hundredths
    // and becomes "-0.5".
    std::string text = (hundredths < 0 ? "-" : "") + num(whole);
    // Trailing zeros are left out: 12.5 gives "12.5", 12.05 gives "12.05" and 12.004 gives "12".
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

// Pair each call with restoreState on the same page, since every page has a content stream of its
// own.
void PdfWriter::saveState()
{
    m_pageStream.tail() += "q\r\n";
}

void PdfWriter::restoreState()
{
    m_pageStream.tail() += "Q\r\n";
}

// Coordinates of the path methods are points with up to two decimals, not millimetres as in line.
// Nothing shows until stroke, fill or fillAndStroke paints the path, which also ends it.
void PdfWriter::moveTo(double x, double y)
{
    m_pageStream.tail() += pathNumber(x) + " " + pathNumber(y) + " m\r\n";
}

void PdfWriter::lineTo(double x, double y)
{
    m_pageStream.tail() += pathNumber(x) + " " + pathNumber(y) + " l\r\n";
}

void PdfWriter::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_pageStream.tail() += pathNumber(x1) + " " + pathNumber(y1) + " " + pathNumber(x2) + " " + pathNumber(y2) + " "
        + pathNumber(x3) + " " + pathNumber(y3) + " c\r\n";
}

void PdfWriter::closePath()
{
    m_pageStream.tail() += "h\r\n";
}

void PdfWriter::rectanglePath(double x, double y, double width, double height)
{
    m_pageStream.tail()
        += pathNumber(x) + " " + pathNumber(y) + " " + pathNumber(width) + " " + pathNumber(height) + " re\r\n";
}

namespace {

std::string colourComponents(double r, double g, double b)
{
    // Components run from 0 to 1, not in percent as in PdfRgb; 1.5 is written as 1.000 and -1 as
    // 0.000.
    const auto component = [](double v) { return PdfWriter::fixedPoint(std::clamp(v, 0.0, 1.0)); };
    return component(r) + " " + component(g) + " " + component(b);
}

} // namespace

void PdfWriter::setStrokeColour(double r, double g, double b)
{
    m_pageStream.tail() += colourComponents(r, g, b) + " RG\r\n";
}

void PdfWriter::setFillColour(double r, double g, double b)
{
    m_pageStream.tail() += colourComponents(r, g, b) + " rg\r\n";
}

void PdfWriter::setLineWidth(double width)
{
    // PDF allows no negative width. Zero stands for the thinnest line the device can draw.
    m_pageStream.tail() += pathNumber(std::max(width, 0.0)) + " w\r\n";
}

void PdfWriter::setDash(double on, double off)
{
    if (on > 0 && off > 0)
        m_pageStream.tail() += "[" + pathNumber(on) + " " + pathNumber(off) + "] 0 d\r\n";
    else
        m_pageStream.tail() += "[] 0 d\r\n";
}

void PdfWriter::stroke()
{
    m_pageStream.tail() += "S\r\n";
}

void PdfWriter::fill()
{
    m_pageStream.tail() += "f\r\n";
}

void PdfWriter::fillAndStroke()
{
    m_pageStream.tail() += "B\r\n";
}

void PdfWriter::textAt(double x, double y, int FontName, double FontSize, std::string_view Text)
{
    appendText(FontName, pathNumber(FontSize), pathNumber(x), pathNumber(y), Text);
}

// PDF draws an image into a square of side 1; the "cm" matrix stretches it to width by height
// points and moves its lower left corner to x, y. The q and Q around it keep that scaling from
// later drawing.
void PdfWriter::appendImage(const Picture& bitmap, long long x, long long y, long long width, long long height)
{
    // A negative size becomes 0 here, as converting it to size_t would ask for an enormous buffer.
    const int pixelWidth = std::max(bitmap.width, 0);
    const int pixelHeight = std::max(bitmap.height, 0);
    const size_t sampleBytes = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 3;

    // Exactly one white-space byte separates ID from the samples: readers take the byte after
    // it as the first sample, so a CR LF there would shift every colour by one channel.
    m_pageStream.tail() += "q\r\n" + num(width) + " 0 0 " + num(height) + " " + num(x) + " " + num(y)
        + " cm\r\nBI\r\n/W " + num(pixelWidth) + "\r\n/H " + num(pixelHeight) + "\r\n/CS /RGB\r\n/BPC 8\r\nID ";

    // The samples are already rows top to bottom, R G B without padding: one block copy. A
    // picture whose buffer is shorter than its size says is written as black, never read past.
    const size_t available = std::min(sampleBytes, bitmap.rgb.size());
    std::string samples(sampleBytes, '\0');
    std::copy_n(bitmap.rgb.data(), available, reinterpret_cast<uint8_t*>(samples.data()));
    // Readers that find the end of inline data by looking for "EI" (qpdf, pdf.js) stop early
    // at such a pair inside the samples and lose the rest of the page. A sample 73 ("I")
    // right after a sample 69 ("E") is written as 72: one step darker, invisible.
    for (size_t at = samples.find("EI"); at != std::string::npos; at = samples.find("EI", at + 2))
        samples[at + 1] = 'H';
    // Moved in as a sealed piece, so the samples are not copied again on their way into the page.
    m_pageStream.appendMoved(std::move(samples));
    m_pageStream.tail() += "\r\nEI\r\nQ\r\n";
}

void PdfWriter::image(const Picture& Bitmap, int X, int Y, int Width, int Height)
{
    appendImage(Bitmap, pt(X), pt(Y), pt(Width), pt(Height));
}

void PdfWriter::appendInfoString(std::string_view key, const std::string& value)
{
    // An empty value leaves its key out of the dictionary altogether.
    if (value.empty())
        return;
    m_pdf += "/";
    m_pdf += key;
    // Beyond ASCII (a machine ID "Lis č. 4"): UTF-16BE with its byte-order mark, as a hex
    // string, so that no byte of it reads as a line end or a parenthesis.
    if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto unit = [this](uint16_t u) {
            for (int shift = 12; shift >= 0; shift -= 4)
                m_pdf.push_back(kHex[(u >> shift) & 0xF]);
        };
        m_pdf += " <FEFF";
        // Each UTF-16 unit becomes four hex digits: "č" (U+010D) is written 010D. A character
        // beyond U+FFFF takes two units, eight digits.
        for (const char16_t u : utf8ToUtf16(value))
            unit(u);
        m_pdf += "> ";
        return;
    }
    m_pdf += " (";
    // Unbalanced parentheses would end the string early; escaped they read back unchanged.
    appendEscapedText(m_pdf, value, true);
    m_pdf += ") ";
}

std::string PdfWriter::currentDateDigits() const
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(m_clock());
    std::tm local {};
    localtime_r(&seconds, &local);
    std::array<char, 32> buffer {};
    // tm_year counts from 1900 and tm_mon from 0, so March (2) becomes 03. The result has the 14
    // digits finishCreating expects of a date, in local time.
    std::snprintf(buffer.data(), buffer.size(), "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(buffer.data());
}

void PdfWriter::finishCreating()
{
    // Object 1: the document information.
    ++m_objectCount;
    // An offset is recorded before the object's first byte is appended; taken later it would point
    // behind the object.
    recordOffset(1, m_pdf.size());
    m_pdf += "1 0 obj\r\n<< ";
    appendInfoString("Producer", m_producer);
    appendInfoString("Author", m_author);
    appendInfoString("Creator", m_creator);
    appendInfoString("Title", m_title);
    appendInfoString("Subject", m_subject);
    appendInfoString("Keywords", m_keywords);
    // Read once, so that both dates agree when neither is given.
    const std::string now = currentDateDigits();
    // A value whose length is not 14, an empty one included, gives way to the current time.
    const auto date = [&](const std::string& value) { return value.size() == 14 ? value : now; };
    m_pdf += "/CreationDate (D:" + date(m_creationDate) + ") ";
    m_pdf += "/ModDate (D:" + date(m_modDate) + ") ";
    m_pdf += ">>\r\nendobj\r\n";

    // Objects 2 to 19: the fixed objects.
    ++m_objectCount;
    recordOffset(2, m_pdf.size());
    m_pdf += kOutlines;
    for (int font = 1; font <= 14; ++font) {
        ++m_objectCount;
        recordOffset(static_cast<size_t>(font + 2), m_pdf.size());
        m_pdf += fontObject(font);
    }
    // m_objectCount reaches 17, 18 and 19 here, the numbers written inside these three texts, so
    // their order must stay.
    for (const std::string_view object : { kEncoding, kResources, kCatalog }) {
        ++m_objectCount;
        recordOffset(static_cast<size_t>(m_objectCount), m_pdf.size());
        m_pdf += object;
    }

    // A document without pages gets one empty A4 page. The last page is still open in either case,
    // since addPage closes only the one before it.
    if (m_pageCount == 0)
        addPage(210, 297);
    finishPage();

    // Object 20: the page tree.
    ++m_objectCount;
    recordOffset(20, m_pdf.size());
    m_pdf += "20 0 obj\r\n<< /Type /Pages /Kids [\r\n";
    for (int32_t page = 0; page < m_pageCount; ++page)
        m_pdf += num(kFixedObjects + 1 + 3LL * page) + " 0 R\r\n";
    m_pdf += "]\r\n/Count " + num(m_pageCount) + " >>\r\nendobj\r\n";

    // The page objects were numbered relative to the page stream; now their place is known.
    const size_t base = m_pdf.size();
    const size_t pageObjects = 3 * static_cast<size_t>(m_pageCount);
    for (size_t object = kFixedObjects + 1; object <= kFixedObjects + pageObjects; ++object) {
        size_t relative = 0;
        // With m_pdf 5000 bytes long, a relative 0000000120 becomes 0000005120. This must run once
        // only, after the last byte has gone into m_pdf.
        std::from_chars(m_xref[object].data(), m_xref[object].data() + m_xref[object].size(), relative);
        m_xref[object] = tenDigits(base + relative);
    }
    m_startXref = static_cast<int64_t>(base + m_pagesStream.size());
    // Counts entry 0 as well: one page gives 24 entries, 0 to 23.
    const size_t count = kFixedObjects + 1 + pageObjects;
    // Every entry is exactly 20 bytes with its CR LF, so that a reader can go straight to the
    // entry of an object.
    m_trailer = "xref\r\n0 " + num(static_cast<long long>(count)) + "\r\n0000000000 65535 f\r\n";
    for (size_t object = 1; object < count; ++object)
        m_trailer += m_xref[object] + " 00000 n\r\n";
    m_trailer += "\r\ntrailer\r\n<< /Size " + num(static_cast<long long>(count)) + " /Root 19 0 R /Info 1 0 R >>\r\n";
    m_trailer += "startxref\r\n" + num(m_startXref) + "\r\n%%EOF\r\n";
    m_pageStream.clear();
    // From here on bytes and saveToFile include the pages and the trailer.
    m_finished = true;
    m_joinedValid = false;
}

FileStatus PdfWriter::saveToFile(const std::string& FileName) const
{
    // The page stream stays in its pieces: joining them would copy the largest part of a
    // report with pictures once more.
    std::vector<std::string_view> pieces { m_pdf };
    // An unfinished document is written as m_pdf alone. Otherwise the order must be the one bytes
    // uses, because the recorded offsets hold only for that order.
    if (m_finished) {
        for (const std::string& piece : m_pagesStream.pieces())
            pieces.emplace_back(piece);
        pieces.emplace_back(m_trailer);
    }
    return replaceFile(FileName, pieces);
}

} // namespace tarvik
