#pragma once
// Keeps windows reachable: a stored position beyond the right or bottom edge of the screen
// (from a larger or a second monitor) is moved to the middle of the screen.

#include <QPoint>
#include <QSize>

// A left edge greater than the screen width minus 50 becomes half the screen width; then a top
// edge greater than the screen height minus 50 becomes half the screen height. Negative edges
// stay as they are.
QPoint correctedOffScreenPosition(QPoint topLeft, QSize screenSize);
