// The tarvik program: sets the application title, creates the windows and runs the event loop.

#include "ui/ApplicationWindows.h"
#include "ui/GuardedApplication.h"
#include "ui/MainWindow.h"
#include "ui/TerminationRequests.h"
#include "ui/UiFont.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    useDrawableUiFont();
    const std::unique_ptr<MainWindow> mainWindow = createApplicationWindows();
    // Logout and SIGTERM end the window as its close does (MainWindow.h says how).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, mainWindow.get(),
        [&](QSessionManager& manager) { mainWindow->commitSessionData(manager); });
    TerminationRequests termination;
    QObject::connect(&termination, &TerminationRequests::terminationRequested, mainWindow.get(), [&] {
        mainWindow->endOnTerminationRequest();
        QCoreApplication::quit();
    });
    mainWindow->show();
    // Showing the first window can load the system's widget fonts again (Windows): checked again.
    QTimer::singleShot(0, &app, &useDrawableUiFont);
    return app.exec();
}
