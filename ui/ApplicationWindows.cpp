#include "ui/ApplicationWindows.h"

#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindow.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"

std::unique_ptr<MainWindow> createApplicationWindows()
{
    auto mainWindow = std::make_unique<MainWindow>();
    AppWindows windows;
    windows.mainWindow = mainWindow.get();
    // Qt parent ownership: the main window deletes its dialogs.
    windows.calculatorWindow = new CalculatorWindow(mainWindow.get());
    windows.settingsDialog = new SettingsDialog(mainWindow.get());
    windows.aboutDialog = new AboutDialog(mainWindow.get());
    windows.deviceSelectionDialog = new DeviceSelectionDialog(mainWindow.get());
    windows.reportPicturesDialog = new ReportPicturesDialog(mainWindow.get());
    windows.safetyAdvisorWindow = new SafetyAdvisorWindow(mainWindow.get());
    mainWindow->setWindows(windows);
    return mainWindow;
}
