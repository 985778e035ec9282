#include "Commands.h"

namespace tarvik::cli {

int runVlcTable(const Context&, const Args&)
{
    return usageError("vlc-table: not available in this build");
}

} // namespace tarvik::cli
