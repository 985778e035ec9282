// tarvik-cli: the measurement core without windows, for scripts, test rigs and batch reports.

#include "Commands.h"
#include "Console.h"
#include "core/SystemLocale.h"

#include <QCoreApplication>
#include <QLocale>

#include <iostream>
#include <new>
#include <string_view>

namespace tarvik {
namespace {

using namespace tarvik::cli;

// One entry per command. The usage text serves both the full list and COMMAND --help, so a new
// option of a command has to be added here too.
struct Command {
    std::string_view name;
    int (*run)(const Context&, const Args&);
    std::string_view usage;
};

// The order here is the order of the printed list. Names are compared whole, so an abbreviation
// such as "calc" cut to "cal" is an unknown command.
constexpr Command kCommands[] = {
    { "calc", runCalc,
        "calc KIND --t-ms T [--d D] [--h H] [--c C] [--non-industrial] [--standard iso|ansi] [--tr-ms R] "
        "[--tbm-ms B | --no-brake-monitor] [--inch | --json]" },
    { "reflective", runReflective, "reflective --D MM" },
    { "stats", runStats,
        "stats FILE [--kind KIND --d D --h H --c C --non-industrial] [--standard iso|ansi] [--tr-ms R] "
        "[--tbm-ms B | --no-brake-monitor] [--mounted MM]" },
    { "vlc-table", runVlcTable, "vlc-table OUT.csv" },
    { "project", runProject,
        "project show FILE.tPRJ | project create OUT.tPRJ --values FILE [...] [--reason R] [--position S] "
        "[--tester S] [--customer S] [--report-language en|de]" },
    { "history", runHistory,
        "history DIR [--machine ID] [--csv | --due [--within DAYS]] [--interval-months N] "
        "[--trend-warning-percent P]" },
    { "report", runReport,
        "report PROJECT.tPRJ OUT.pdf [--chart] [--interval-months N] [--reason first-use|periodic|after-repair|"
        "after-change|other] [--reason-text S] [--position S] [--tester S | --user S] [--company S] [--customer S] "
        "[--report-language en|de]" },
    { "device", runDevice,
        "device info [--port PATH|sim] [--timeout S] | device measure [--port PATH|sim] [--count N] [--distance MM] "
        "[--by-distance] [--by-speed] [--direction-change] [--timeout S]" },
};

constexpr const char* kHelp = "--help";

// The stream is the caller's choice, so the same text can go to standard error after a mistake and
// to standard output when asked for.
void writeUsage(std::ostream& out)
{
    out << "usage: tarvik-cli [--locale NAME] COMMAND ...\n";
    for (const Command& command : kCommands)
        out << "  " << command.usage << "\n";
    out << "  COMMAND --help                 the usage of one command\n"
           "Exit status: 0 success, 1 bad input, 2 wrong usage.\n";
}

// Wrong usage: the usage on standard error.
int printUsage()
{
    writeUsage(std::cerr);
    return ExitUsage;
}

// Asked for: the usage on standard output, and success.
int printHelp()
{
    writeUsage(std::cout);
    return ExitOk;
}

// "COMMAND --help", also after a subcommand ("project create --help").
bool asksForHelp(const Args& commandArgs)
{
    // Looks only at the first and last argument; a --help between others is left for the command
    // to parse. The empty test must come first, since front() and back() need at least one
    // element.
    return !commandArgs.empty() && (commandArgs.front() == kHelp || commandArgs.back() == kHelp);
}

} // namespace
} // namespace tarvik

using namespace tarvik;

int main(int argc, char** argv)
{
    // QtCore only, for locales and picture decoding; no display is needed.
    QCoreApplication app(argc, argv);
    prepareConsoleOutput();

    Args args = commandLineArguments(argc, argv);
    Context context;
    std::optional<std::string> localeName;
    // Recognised only before the command. "--locale de_DE reflective --D 500" leaves "reflective
    // --D 500", so args[0] is the command name from here on. A lone --locale has no value to take,
    // stays in place and ends as an unknown command.
    if (args.size() >= 2 && args[0] == "--locale") {
        localeName = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    context.locale = localeName ? tarvik::numberLocaleNamed(*localeName) : tarvik::systemNumberLocale();
    // The name is kept beside the number format because runReport needs it to choose the locale of
    // the report's dates.
    context.localeName = localeName ? *localeName : QLocale::system().name().toStdString();

    // Also reached by "--locale NAME" with nothing after it. The checks below read args[0] and
    // depend on this return.
    if (args.empty())
        return printUsage();
    if (args[0] == kHelp || args[0] == "-h" || args[0] == "help")
        return printHelp();
    for (const Command& command : kCommands) {
        if (args[0] != command.name)
            continue;
        // Empty when the command stands alone; the command then decides itself whether that is
        // wrong usage.
        const Args commandArgs(args.begin() + 1, args.end());
        if (asksForHelp(commandArgs)) {
            std::cout << "usage: tarvik-cli [--locale NAME] " << command.usage << "\n";
            return ExitOk;
        }
        // A file or an input too large for this computer's memory ends the command with a
        // message, not with an abort.
        try {
            // The command's return value becomes the exit status of the process. Help has been
            // answered before this point, so no command runs for it.
            return command.run(context, commandArgs);
        } catch (const std::bad_alloc&) {
            return inputError("not enough memory for " + std::string(command.name));
        }
    }
    std::cerr << "tarvik-cli: unknown command " << args[0] << "\n";
    return printUsage();
}
