// tarvik-manual: lays out the user manual from its text source as a PDF with the program's own
// PDF writer. The source knows three kinds of block, separated by blank lines: "# " title,
// "## " heading, "- " list item; everything else is a paragraph. Lines are broken with the
// widths of Liberation Sans, which has the metrics of the PDF's Helvetica.

#include "core/Cp1250.h"
#include "core/Units.h"
#include "report/PdfWriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using tarvik::PdfWriter;

// Page layout in millimetres, with y counted upward: text starts at kTop and m_y falls toward
// kBottom. A full-width line has 188 - 22 = 166 mm.
constexpr int kPageWidth = 210;
constexpr int kPageHeight = 297;
constexpr int kLeft = 22;
constexpr int kRight = 188;
constexpr int kTop = 272;
constexpr int kBottom = 22;
constexpr double kPointsPerMm = 72.0 / tarvik::kMillimetresPerInch;

enum Font { Regular = 1, Bold = 2 };

struct Block {
    enum Kind { Title, Heading, Item, Paragraph } kind;
    std::string text;
};

// Each non-blank line becomes a block of its own. Neighbouring lines are not joined, so a
// paragraph has to stand on one source line.
std::vector<Block> parse(std::istream& in)
{
    std::vector<Block> blocks;
    std::string line;
    while (std::getline(in, line)) {
        // getline() leaves the '\r' of a CRLF ending in place; unless it is removed, a blank line
        // would count as a paragraph.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // rfind() from position 0 can match only at the start, so this is a prefix test: "##
        // Setup" gives a Heading with the text "Setup".
        if (line.rfind("## ", 0) == 0)
            blocks.push_back({ Block::Heading, line.substr(3) });
        else if (line.rfind("# ", 0) == 0)
            blocks.push_back({ Block::Title, line.substr(2) });
        else if (line.rfind("- ", 0) == 0)
            blocks.push_back({ Block::Item, line.substr(2) });
        else
            blocks.push_back({ Block::Paragraph, line });
    }
    return blocks;
}

class ManualWriter {
public:
    ManualWriter()
    {
        m_pdf.startCreating();
        m_pdf.setTitle("Tarvik User Manual");
        m_pdf.setCreator("tarvik-manual");
        newPage();
    }

    void write(const Block& block)
    {
        switch (block.kind) {
        case Block::Title:
            flow(block.text, Bold, 20, 10, kLeft, 0);
            m_y -= 4;
            break;
        case Block::Heading:
            m_y -= 3;
            // Keeps a heading together with some of its text. At the limit, m_y = 42, a one-line
            // heading leaves m_y at 34, and three body lines still fit, at 34, 29 and 24.
            if (m_y < kBottom + 20)
                newPage();
            flow(block.text, Bold, 13, 7, kLeft, 0);
            m_y -= 1;
            break;
        case Block::Item:
            flow(block.text, Regular, 10, 5, kLeft + 6, -4);
            m_y -= 1;
            break;
        case Block::Paragraph:
            flow(block.text, Regular, 10, 5, kLeft, 0);
            m_y -= 3;
            break;
        }
    }

    // Ends the document the constructor started, so it comes after the last write().
    tarvik::FileStatus save(const std::string& path)
    {
        m_pdf.finishCreating();
        return m_pdf.saveToFile(path);
    }

private:
    // Measures at 1000 pixels to the em, which keeps rounding small, then scales to the real size.
    // An advance of 5000 at size 10 is 50 points, or about 17.6 mm.
    double widthMm(const QString& text, Font font, int size) const
    {
        QFont f("Liberation Sans");
        f.setPixelSize(1000);
        f.setBold(font == Bold);
        return QFontMetricsF(f).horizontalAdvance(text) / 1000.0 * size / kPointsPerMm;
    }

    // Breaks the text into lines that fit between `left` and the right margin; a bullet goes
    // `bulletOffset` millimetres left of the first line.
    void flow(const std::string& text, Font font, int size, int lineHeight, int left, int bulletOffset)
    {
        std::istringstream words(text);
        std::string word;
        QString line;
        bool first = true;
        // The page is changed just before a line is drawn, not after, so text that ends exactly at
        // the bottom leaves no empty page behind it.
        auto putLine = [&] {
            if (m_y < kBottom)
                newPage();
            // "\x95" is the bullet already in CP1250, so it skips the conversion the line's text
            // goes through. Later lines of the item align with the text, not with the bullet.
            if (first && bulletOffset != 0)
                m_pdf.textXY(left + bulletOffset, m_y, Regular, size, "\x95");
            m_pdf.textXY(left, m_y, font, size, tarvik::utf8ToCp1250(line.toStdString()));
            m_y -= lineHeight;
            first = false;
            line.clear();
        };
        while (words >> word) {
            const QString candidate
                = line.isEmpty() ? QString::fromStdString(word) : line + ' ' + QString::fromStdString(word);
            // A line is put out only when it holds something, so a single word wider than the
            // column gets its own line, unbroken, instead of an empty line before it.
            if (!line.isEmpty() && left + widthMm(candidate, font, size) > kRight)
                putLine();
            line = line.isEmpty() ? QString::fromStdString(word) : line + ' ' + QString::fromStdString(word);
        }
        if (!line.isEmpty())
            putLine();
    }

    void newPage()
    {
        m_pdf.addPage(kPageWidth, kPageHeight);
        ++m_page;
        m_pdf.textXY(kRight - 12, 12, Regular, 8, "Page " + std::to_string(m_page));
        m_y = kTop;
    }

    PdfWriter m_pdf;
    int m_y = kTop;
    int m_page = 0;
};

} // namespace
} // namespace tarvik

using namespace tarvik;

int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed, which picks the platform then. The
    // application object is needed for the font metrics, and offscreen lets it run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: tarvik-manual SOURCE.txt OUT.pdf\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tarvik-manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    ManualWriter writer;
    for (const Block& block : parse(in))
        writer.write(block);
    const auto result = writer.save(argv[2]);
    if (!result) {
        std::cerr << "tarvik-manual: " << result.error() << "\n";
        return 1;
    }
    return 0;
}
