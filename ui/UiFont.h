#pragma once
// The fonts of the windows: the platform's UI font (QApplication::font()) wherever it can be
// drawn, and sizes relative to it. Which face the platform names is decided per platform
// (ui/platform/UiFont*.cpp); the sizes here are the same everywhere.

#include <QFont>

namespace tarvik {

// Called once after the application style is in place (setting a style loads the platform's
// fonts of the menus, the status line and message boxes again), before the first window.
void useDrawableUiFont();

// The UI font at `factor` times its size (a heading, a caption that stands out).
QFont uiFont(double factor = 1.0, bool bold = false);

// The platform's fixed-pitch font at `factor` times the UI font's size, for numbers: the list and
// the results pad their numbers with spaces, which line up only when every character is as wide.
QFont numberFont(double factor, bool bold);

} // namespace tarvik
