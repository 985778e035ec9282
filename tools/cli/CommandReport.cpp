#include "Commands.h"

namespace tarvik::cli {

int runReport(const Context&, const Args&)
{
    return usageError("report: not available in this build");
}

} // namespace tarvik::cli
