#pragma once
// File > Generate pdf Report from the main window: gathers what the report prints from the
// program state, the window's labels and the pictures dialog, and runs the report command.

class MainWindow;

namespace tarvik {

void runReportFromMainWindow(MainWindow& mainWindow);

} // namespace tarvik
