/*
 * Turns the argument list into start options, ignoring case for the switch.
 */
#include "ui/StartArguments.h"

namespace tarvik {

namespace {

bool isDemoSwitch(const QString& argument)
{
    return argument.toLower() == QLatin1String("/demo");
}

} // namespace

StartArguments readStartArguments(const QStringList& arguments)
{
    StartArguments start;
    // A second argument turns the switch off: "/DEMO" with "a.tPRJ" gives demo false and that
    // path.
    start.demo = arguments.size() == 1 && isDemoSwitch(arguments.front());
    for (const QString& argument : arguments) {
        if (!argument.isEmpty() && !isDemoSwitch(argument)) {
            start.projectPath = argument;
            break;
        }
    }
    return start;
}

} // namespace tarvik
