#include "Commands.h"

namespace tarvik::cli {

int runDevice(const Context&, const Args&)
{
    return usageError("device: not available in this build");
}

} // namespace tarvik::cli
