// The start-up probe of the main window: the program's windows made and shown as the program
// does it, with the banner the install puts beside the program, then the start-up stamp
// (startup_stamp.h). Linked as the program is, without Google Benchmark; benchmarks/startup.sh
// compares it with startup_minimal_window.

#include "main_window_setup.h"
#include "startup_stamp.h"

#include <QApplication>
#include <QFile>

using namespace tarvik;

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/logo.jpg"),
        folder.filePath(QStringLiteral("logo.jpg")));
    const std::unique_ptr<MainWindow> window = makeBenchmarkMainWindow(folder);
    window->show();
    QCoreApplication::processEvents();
    printStartupStamp("main", sinceMain);
    // Ends as the minimal program does, without closing the window: closing saves the settings,
    // which is no part of a start.
    return 0;
}
