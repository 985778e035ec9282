#include "Console.h"

namespace tarvik::cli {

// The arguments' bytes are the file system's: passed on untouched.
std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareConsoleOutput() { }

} // namespace tarvik::cli
