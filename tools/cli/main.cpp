// tarvik-cli: the measurement core without windows, for scripts, test rigs and batch reports.

#include "Commands.h"
#include "Console.h"
#include "core/SystemLocale.h"

#include <QCoreApplication>

#include <iostream>
#include <string_view>

namespace {

using namespace tarvik::cli;

struct Command {
    std::string_view name;
    int (*run)(const Context&, const Args&);
    std::string_view usage;
};

constexpr Command kCommands[] = {
    { "calc", runCalc,
        "calc KIND --t-ms T [--d D] [--h H] [--c C] [--non-industrial] [--standard iso|ansi] [--tr-ms R] "
        "[--tbm-ms B | --no-brake-monitor] [--inch]" },
    { "reflective", runReflective, "reflective --D MM" },
    { "stats", runStats,
        "stats FILE [--kind KIND --d D --h H --c C --non-industrial] [--standard iso|ansi] [--tr-ms R] "
        "[--tbm-ms B | --no-brake-monitor] [--mounted MM]" },
    { "vlc-table", runVlcTable, "vlc-table OUT.csv" },
    { "project", runProject, "project show FILE.tPRJ | project create OUT.tPRJ --values FILE [...]" },
    { "history", runHistory, "history DIR [--machine ID] [--csv] [--trend-warning-percent P]" },
    { "report", runReport, "report PROJECT.tPRJ OUT.pdf [--company S] [--user S] [--chart]" },
    { "device", runDevice,
        "device info [--port PATH|sim] [--timeout S] | device measure [--port PATH|sim] [--count N] [--distance MM] "
        "[--by-distance] [--by-speed] [--direction-change] [--timeout S]" },
};

int printUsage()
{
    std::cerr << "usage: tarvik-cli [--locale NAME] COMMAND ...\n";
    for (const Command& command : kCommands)
        std::cerr << "  " << command.usage << "\n";
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // QtCore only, for locales and picture decoding; no display is needed.
    QCoreApplication app(argc, argv);
    prepareConsoleOutput();

    Args args = commandLineArguments(argc, argv);
    Context context;
    std::optional<std::string> localeName;
    if (args.size() >= 2 && args[0] == "--locale") {
        localeName = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    context.locale = localeName ? tarvik::numberLocaleNamed(*localeName) : tarvik::systemNumberLocale();

    if (args.empty())
        return printUsage();
    for (const Command& command : kCommands) {
        if (args[0] == command.name)
            return command.run(context, Args(args.begin() + 1, args.end()));
    }
    std::cerr << "tarvik-cli: unknown command " << args[0] << "\n";
    return printUsage();
}
