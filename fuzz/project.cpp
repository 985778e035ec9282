// Fuzz target: the project file reader, and the writer on whatever it accepted.

#include "project/ProjectFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto project = tarvik::parseProject({ data, size });
    if (!project)
        return 0;
    // What was read must write back and read again to the same contents.
    const auto& c = project.value();
    const auto bytes = tarvik::serializeProject(
        c.values, c.record, { &c.pictures[0], &c.pictures[1], &c.pictures[2], &c.pictures[3] });
    auto again = tarvik::parseProject(bytes);
    if (!again || again.value().values != c.values || !(again.value().record == c.record))
        std::abort();
    for (size_t i = 0; i < c.pictures.size(); ++i)
        if (again.value().pictures[i].rgb != c.pictures[i].rgb)
            std::abort();
    return 0;
}
