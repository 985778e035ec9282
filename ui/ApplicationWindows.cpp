#include "ui/ApplicationWindows.h"

#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindow.h"
#include "ui/ReportPicturesDialog.h"

std::unique_ptr<MainWindow> createApplicationWindows()
{
    auto mainWindow = std::make_unique<MainWindow>();
    AppWindows windows;
    windows.mainWindow = mainWindow.get();
    // Qt parent ownership: the main window deletes its dialogs.
    // The device and pictures dialogs are made now: their fields as designed are the first
    // start's device parameters and picture slots.
    windows.deviceSelectionDialog = new DeviceSelectionDialog(mainWindow.get());
    windows.reportPicturesDialog = new ReportPicturesDialog(mainWindow.get());
    mainWindow->setWindows(windows);
    // The others hold nothing of their own: made when first opened, they cost no start-up time.
    mainWindow->makeDialogsWhenFirstOpened();
    return mainWindow;
}
