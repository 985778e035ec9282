#pragma once
// The font of the windows: the system's own UI font wherever it can be drawn. One file per
// platform (ui/platform/UiFont*.cpp).

// Called once after the application object is made, before the first window.
void useDrawableUiFont();
