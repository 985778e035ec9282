#pragma once
// A file opened for reading at any offset, closed when it goes out of scope. One file per
// system: ReadOnlyFile_posix.cpp, ReadOnlyFile_win.cpp. Paths are UTF-8; a failure leaves the
// reason in errno.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

class ReadOnlyFile {
public:
    // Opening never waits (a FIFO named like a project does not block).
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const;

    struct Status {
        bool isRegularFile = false;
        uint64_t size = 0;
        int64_t modified = 0; // seconds since 1970-01-01 UTC
    };
    bool status(Status& status) const;

    // Reads `count` bytes at `offset` into `into` from index `at` on, keeping the bytes before
    // it; fewer only at the end of the file. A pipe is read in order, where the last read ended,
    // whatever the offset.
    bool readAt(uint64_t offset, size_t count, std::vector<uint8_t>& into, size_t at = 0) const;

    // Reads into all of `into` at `offset`; `got` says how many bytes came, fewer only at the
    // end of the file.
    bool readInto(uint64_t offset, std::span<uint8_t> into, size_t& got) const;

private:
    intptr_t m_file;
};

} // namespace tarvik
