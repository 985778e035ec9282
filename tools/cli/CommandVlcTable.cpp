// vlc-table: the table of "Generate VLC table".

#include "Commands.h"
#include "project/VlcTable.h"

namespace tarvik::cli {

// Takes no options: both sets given to parseOptions are empty, and the one positional argument is
// the output path. A failed write returns inputError's code with the writer's message.
int runVlcTable(const Context& context, const Args& args)
{
    auto options = parseOptions(args, {}, {});
    if (!options)
        return ExitUsage;
    if (options->positional.size() != 1)
        return usageError("usage: vlc-table OUT.csv");
    auto written = writeVlcTable(options->positional[0], context.locale);
    if (!written)
        return inputError(written.error());
    return ExitOk;
}

} // namespace tarvik::cli
