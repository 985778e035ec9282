#pragma once
// The window values the settings file keeps (settings/ProgramSettings.h, WindowSettings): the
// positions of the main window and the five windows it places, the automatic release fields and
// the list's column widths, onto the windows after reading and back before writing. Column widths
// are kept in designed pixels at 120 dots per inch, like the rest of the layout.

#include "settings/ProgramSettings.h"

#include <array>

class QWidget;

namespace tarvik {

struct MainWindowControls;

// The windows in the settings file's order (MainWindowWindows::positionedWindows); null where
// a window is not made, which then keeps its stored position.
using PositionedWindows = std::array<QWidget*, 6>;

// Moves the windows to their stored positions and fills the release fields and the column widths.
// `scale` is the window's design scale (screen dots per inch / 120).
void showWindowSettings(
    const WindowSettings& stored, const PositionedWindows& windows, const MainWindowControls& controls, double scale);

// `stored` with what the windows show now; `columnWidths` are the widths the user chose (or the
// settings file gave), in screen pixels.
WindowSettings shownWindowSettings(WindowSettings stored, const PositionedWindows& windows,
    const MainWindowControls& controls, const std::array<int, 2>& columnWidths, double scale);

} // namespace tarvik
