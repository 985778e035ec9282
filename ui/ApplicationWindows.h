#pragma once
// Making the program's windows at start-up.

#include <memory>

class MainWindow;

// Creates the main window, calculator, settings, about, safety device selection, report
// pictures and safety advisor windows in this order and hands them to the main window. The
// caller owns the main window; the others belong to it.
std::unique_ptr<MainWindow> createApplicationWindows();
