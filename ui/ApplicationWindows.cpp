#include "ui/ApplicationWindows.h"

#include "ui/ApplicationStyle.h"
#include "ui/MainWindow.h"

std::unique_ptr<MainWindow> createApplicationWindows()
{
    useApplicationStyle();
    auto mainWindow = std::make_unique<MainWindow>();
    AppWindows windows;
    windows.mainWindow = mainWindow.get();
    mainWindow->setWindows(windows);
    // Made when first opened, as children of the main window, they cost no start-up time.
    mainWindow->makeDialogsWhenFirstOpened();
    return mainWindow;
}
