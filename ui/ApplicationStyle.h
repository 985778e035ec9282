#pragma once
// The program's style: the platform's own, with two pictures read the cheap way.
//
// Qt's styles read some of their pictures from PNG resources by file name, and for a PNG file
// Qt's image reader first loads every image format plugin installed (TIFF, WebP, MNG, ...) to ask
// whether one of them wants it: on a Debian desktop a dozen libraries and a tenth of the main
// window's start-up. Two such pictures are on the way to the first window:
// - the menu bar's extension arrow, asked for as every menu bar is made although it shows only
//   when the menus do not fit: read here when first painted;
// - Fusion's group box frame: read here with the PNG reader named, which loads no plugin.
// It also draws the keyboard focus on tool buttons, which the platform styles leave unmarked
// when the button is flat (auto-raise).

#include <QProxyStyle>

namespace tarvik {

class ApplicationStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override;
};

// Puts ApplicationStyle over the application's current style, once; later calls do nothing.
void useApplicationStyle();

} // namespace tarvik
