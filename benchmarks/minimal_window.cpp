// The baseline of the start-up comparison: a minimal Qt Widgets program, one window with one
// label, linked with nothing but Qt Widgets. Prints the same line as startup_main_window.

#include "startup_stamp.h"

#include <QApplication>
#include <QLabel>

using namespace tarvik;

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QWidget window;
    new QLabel(QStringLiteral("Tarvik"), &window);
    window.resize(725, 831);
    window.show();
    QCoreApplication::processEvents();
    printStartupStamp("minimal", sinceMain);
    return 0;
}
