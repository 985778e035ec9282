#pragma once
// Keeps windows reachable: a stored position beyond the right or bottom edge of the screen
// (from a larger or a second monitor) is moved to the middle of the screen, and a window that
// no screen shows enough of to grab it is brought onto the primary screen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// A left edge greater than the screen width minus 50 becomes half the screen width; then a top
// edge greater than the screen height minus 50 becomes half the screen height. Negative edges
// stay as they are.
QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize);

// `frame` unchanged when some screen shows at least 50 pixels of the width of its top strip
// (where the title bar is); otherwise the nearest position inside `primary` (its top-left
// corner when the window is larger). `screens` are the screens' available areas.
QPoint reachablePosition(QRect frame, const QList<QRect>& screens, QRect primary);
