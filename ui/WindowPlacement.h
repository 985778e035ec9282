#pragma once
// Keeps windows reachable: a stored position beyond the right or bottom edge of the screen
// (from a larger or a second monitor) is moved to the middle of the screen, a window that
// no screen shows enough of to grab it is brought onto the primary screen, every window lies
// wholly on its screen (shrunk first when it is larger, as at 150 % or 200 %), and a tool
// window opens beside the main window when there is room.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvik {

// A left edge greater than the screen width minus 50 becomes half the screen width; then a top
// edge greater than the screen height minus 50 becomes half the screen height. Negative edges
// stay as they are.
QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize);

// `frame` unchanged when some screen shows at least 50 pixels of the width of its top strip
// (where the title bar is); otherwise the nearest position inside `primary` (its top-left
// corner when the window is larger). `screens` are the screens' available areas.
QPoint reachablePosition(QRect frame, const QList<QRect>& screens, QRect primary);

// `frame` moved, and shrunk first where it is larger than `available`, so that it lies wholly
// inside `available` (a screen's available area). A frame inside stays as it is.
QRect fittedOnScreen(QRect frame, QRect available);

// Where a tool window of frame size `size` opens: to the right of `main` when it fits there on
// the screen, else to its left, aligned with the main window's top; over the main window when
// neither side has room. Then fitted on the screen.
QRect besideWindow(QRect main, QSize size, QRect available);

// The rules above applied to windows on the screens there are. `main` is the main window:
// until a window is shown its title bar and borders are taken to be as large as the main
// window's.

// Brings `window`, at a stored position, back where it can be grasped and wholly on its screen.
void keepOnScreen(QWidget& window, const QWidget& main);
// Moves `window` so that `frame` (where it is to be) lies wholly on its screen, shrinking it
// first when it is larger and may be; a window of fixed size keeps its size.
void placeWhollyOnScreen(QWidget& window, QRect frame, const QWidget& main);
// A tool window made on first use: beside `main` when there is room (besideWindow).
void placeBeside(QWidget& toolWindow, const QWidget& main);

} // namespace tarvik
