#pragma once
// The command line and the console, as the system gives them. One file per system:
// Console_posix.cpp, Console_win.cpp.

#include <string>
#include <vector>

namespace tarvik::cli {

// The program's arguments after its name, as UTF-8 (on Windows from the wide command line, so
// that a file name with any letter arrives whole). Call after QCoreApplication exists.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes the console show the UTF-8 that the program writes (Windows); nothing elsewhere.
void prepareConsoleOutput();

} // namespace tarvik::cli
