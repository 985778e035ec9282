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
    auto mainForm = std::make_unique<MainWindow>();
    AppWindows windows;
    windows.mainForm = mainForm.get();
    // Qt parent ownership: the main window deletes its dialogs.
    windows.calcForm = new CalculatorWindow(mainForm.get());
    windows.settingsForm = new SettingsDialog(mainForm.get());
    windows.aboutForm = new AboutDialog(mainForm.get());
    windows.devselectform = new DeviceSelectionDialog(mainForm.get());
    windows.imagesform = new ReportPicturesDialog(mainForm.get());
    windows.safetyAdvisorForm = new SafetyAdvisorWindow(mainForm.get());
    mainForm->setWindows(windows);
    return mainForm;
}
