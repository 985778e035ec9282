// The tarvik program: sets the application title, makes the application object and its main
// window, and runs the event loop.

#include "app/TarvikApp.h"
#include "ui/GuardedApplication.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"
#include "ui/TerminationRequests.h"

#include <QGuiApplication>
#include <QSessionManager>

using namespace tarvik;

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    TarvikApp tarvik;
    const std::unique_ptr<MainWindow> mainWindow = createMainWindow(tarvik);
    // Logout and SIGTERM end the window as its close does (MainWindow.h says how).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, mainWindow.get(),
        [&](QSessionManager& manager) { mainWindow->commitSessionData(manager); });
    TerminationRequests termination;
    QObject::connect(&termination, &TerminationRequests::terminationRequested, mainWindow.get(), [&] {
        mainWindow->endOnTerminationRequest();
        QCoreApplication::quit();
    });
    mainWindow->show();
    return app.exec();
}
