#include "Console.h"

#include "core/QtText.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace tarvik::cli {

std::vector<std::string> commandLineArguments(int, char**)
{
    // Qt reads them from the wide command line (GetCommandLineW).
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> result;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        result.push_back(toUtf8(arguments[i]));
    return result;
}

void prepareConsoleOutput()
{
    // The console shows the UTF-8 the program writes; a pipe or a file gets the same bytes.
    ::SetConsoleOutputCP(CP_UTF8);
    // Binary: "\n" stays "\n" in what scripts capture and compare, as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace tarvik::cli
