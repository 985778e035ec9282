#pragma once
// Making the program's windows at start-up, and saying which are made later.

#include <memory>

class MainWindow;

// Puts the application style in place (ui/ApplicationStyle.h), then creates the main window;
// the device selection, calculator, settings, about, report pictures and safety advisor windows
// are made when first opened. The caller owns the main window; the others belong to it.
std::unique_ptr<MainWindow> createApplicationWindows();
