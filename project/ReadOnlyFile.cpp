#include "project/ReadOnlyFile.h"

// What does not depend on the system; the system calls are in ReadOnlyFile_posix.cpp and
// ReadOnlyFile_win.cpp.

namespace tarvik {

bool ReadOnlyFile::readAt(uint64_t offset, size_t count, std::vector<uint8_t>& into, size_t at) const
{
    into.resize(at + count);
    size_t got = 0;
    const bool read = readInto(offset, std::span(into).subspan(at), got);
    into.resize(at + got);
    return read;
}

} // namespace tarvik
