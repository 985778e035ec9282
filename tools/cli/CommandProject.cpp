#include "Commands.h"

namespace tarvik::cli {

int runProject(const Context&, const Args&)
{
    return usageError("project: not available in this build");
}

} // namespace tarvik::cli
