#include "ui/ApplicationWindows.h"

#include "ui/ApplicationStyle.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindow.h"

std::unique_ptr<MainWindow> createApplicationWindows()
{
    useApplicationStyle();
    auto mainWindow = std::make_unique<MainWindow>();
    AppWindows windows;
    windows.mainWindow = mainWindow.get();
    // Qt parent ownership: the main window deletes its dialogs.
    // The device dialog is made now: its fields as designed are the first start's device
    // parameters.
    windows.deviceSelectionDialog = new DeviceSelectionDialog(mainWindow.get());
    mainWindow->setWindows(windows);
    // The others hold nothing of their own: made when first opened, they cost no start-up time.
    mainWindow->makeDialogsWhenFirstOpened();
    return mainWindow;
}
