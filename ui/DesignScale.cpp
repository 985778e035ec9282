#include "ui/DesignScale.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QWidget>

DesignScale DesignScale::forWidget(const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return DesignScale(screen ? screen->logicalDotsPerInchY() : 96.0);
}

void DesignScale::place(QWidget* widget, int left, int top, int width, int height) const
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

QFont DesignScale::font(const QString& family, int designPixels, bool bold) const
{
    // Where the designed face is missing, a face of the same widths: the layout is designed
    // for them ("MS Sans Serif" and "Arial" -> Liberation Sans, "Courier New" -> Liberation Mono);
    // where that is missing too (Windows), the system's own UI font. A face that exists only as
    // a bitmap (Windows' "MS Sans Serif") counts as missing: it is drawn coarsely at other sizes.
    // Each family is looked up once: QFontDatabase::hasFamily would also run fontconfig's
    // substitution for each name, a tenth of a millisecond or more per family at start-up.
    const bool mono = family.contains(QLatin1String("Courier"));
    const QStringList substitutes = mono
        ? QStringList { QStringLiteral("Liberation Mono"), QStringLiteral("Courier New") }
        : QStringList { QStringLiteral("Liberation Sans"), QGuiApplication::font().family() };
    static const QStringList installed = QFontDatabase::families();
    static QHash<QString, bool> usable;
    auto known = usable.constFind(family);
    if (known == usable.constEnd())
        known = usable.insert(
            family, installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(family));
    QFont result(*known ? family : substitutes.front());
    result.setFamilies(*known ? QStringList { family } + substitutes : substitutes);
    result.setStyleHint(mono ? QFont::TypeWriter : QFont::SansSerif);
    result.setPixelSize(std::max(1, px(designPixels)));
    result.setBold(bold);
    return result;
}

bool textFits(const QFontMetrics& metrics, const QString& text, int room)
{
    // Measured, not estimated from maxWidth(): a fallback font's widest glyph can be wider than
    // its metrics say ("7.3 in (184 mm)" came out clipped).
    return metrics.horizontalAdvance(text) <= room;
}

void fitFontToWidth(QLabel* label, const QFont& designed)
{
    QFont font = designed;
    const int room = label->contentsRect().width();
    const auto tooWide = [&] { return !textFits(QFontMetrics(font), label->text(), room); };
    if (font.pixelSize() > 0) {
        while (font.pixelSize() > 8 && tooWide())
            font.setPixelSize(font.pixelSize() - 1);
    } else {
        while (font.pointSizeF() > 6 && tooWide())
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    // Setting a font restyles the label: only when it changes, as results refresh with every value.
    if (label->font() != font)
        label->setFont(font);
}

void showFitted(QLabel* label, const QFont& designed, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
    fitFontToWidth(label, designed);
    const QFontMetrics metrics(label->font());
    const int room = label->contentsRect().width();
    if (!textFits(metrics, text, room))
        label->setText(metrics.elidedText(text, Qt::ElideMiddle, room));
}
