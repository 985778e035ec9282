#include "ui/UiFont.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>

namespace tarvik {

namespace {

QFont resized(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    return font;
}

} // namespace

QFont uiFont(double factor, bool bold)
{
    QFont font = resized(QApplication::font(), factor);
    font.setBold(bold);
    return font;
}

QFont numberFont(double factor, bool bold)
{
    // Sized from the UI font, not from the fixed font's own size: the numbers stand beside the
    // texts. Where the platform's fixed face cannot be drawn (Wine sees only the host's fonts),
    // a fixed face of similar widths.
    const QFont ui = QApplication::font();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({ font.family(), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono") });
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (ui.pointSizeF() > 0)
        font.setPointSizeF(ui.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, qRound(ui.pixelSize() * factor)));
    font.setBold(bold);
    return font;
}

} // namespace tarvik
