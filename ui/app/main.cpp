// The tarvik program: sets the application title, creates the windows and runs the event loop.

#include "ui/ApplicationWindows.h"
#include "ui/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    const std::unique_ptr<MainWindow> mainWindow = createApplicationWindows();
    mainWindow->show();
    return app.exec();
}
