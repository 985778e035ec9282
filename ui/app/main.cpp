// The tarvik program: sets the application title, creates the windows and runs the event loop.

#include "ui/main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarvik");
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
