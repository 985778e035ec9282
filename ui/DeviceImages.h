#pragma once
// The program's pictures, drawn as SVG and rendered at the size they are shown, so they stay
// crisp at every screen resolution: the device pictures (one per safety device kind, in kind
// order), the beacon of the device state and the button glyphs.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tarvik {

namespace DeviceImages {

// Resource paths; an empty string for a kind or state out of range.
QString deviceIconPath(int kind);    // the 32 x 32 icon
QString devicePicturePath(int kind); // the 150 x 150 picture
QString beaconPath(int state);       // 0 dark, 1 green, 2 green + amber, 3 all lit, 4 red; 96 x 32

// Renders an SVG resource at `size` logical pixels for a screen of `devicePixelRatio`.
QPixmap render(const QString& path, QSize size, qreal devicePixelRatio = 1.0);

// The icon of a kind as shown on buttons and dialog pages (null icon out of range).
QIcon deviceIcon(int kind);

// The start button's four states: up, disabled, pressed (while the mouse is down), down.
QIcon startButtonIcon();

QIcon settingsIcon();
QIcon imagesIcon();
QIcon calculatorIcon();

} // namespace DeviceImages

} // namespace tarvik
