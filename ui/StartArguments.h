#pragma once
// What the program's command line asks of the main window: the demonstration button, a project
// to open at start (a double-clicked project file, "tarvik PROJECT.tPRJ").

#include <QString>
#include <QStringList>

namespace tarvik {

struct StartArguments {
    // "/demo", in any case, as the only argument.
    bool demo = false;
    // The first argument that is not "/demo"; empty when there is none.
    QString projectPath;
};

// `arguments` without the program name (Qt's own options already taken out).
StartArguments readStartArguments(const QStringList& arguments);

} // namespace tarvik
