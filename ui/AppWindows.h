#pragma once
// The program's seven windows, each created once, at start-up or when first opened, and kept
// until the program ends (ui/ApplicationWindows.h). The dialogs are children of the main
// window (so they are centred over it and destroyed with it); they are hidden, never
// destroyed, when they close, and re-used.

class MainWindow;
class CalculatorWindow;
class SettingsDialog;
class AboutDialog;
class DeviceSelectionDialog;
class ReportPicturesDialog;
class SafetyAdvisorWindow;

struct AppWindows {
    MainWindow* mainWindow = nullptr;
    CalculatorWindow* calculatorWindow = nullptr;
    SettingsDialog* settingsDialog = nullptr;
    AboutDialog* aboutDialog = nullptr;
    DeviceSelectionDialog* deviceSelectionDialog = nullptr;
    ReportPicturesDialog* reportPicturesDialog = nullptr;
    SafetyAdvisorWindow* safetyAdvisorWindow = nullptr;
};
