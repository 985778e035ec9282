#include "project/ProjectSummary.h"

#include "project/Bmp.h"
#include "project/LittleEndian_p.h"
#include "project/ProjectFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

// A file opened for reading, closed when it goes out of scope, read where the reader asks.
class ReadOnlyFile final : public ProjectByteSource {
public:
    explicit ReadOnlyFile(const std::string& path)
        // Without O_NONBLOCK, opening a FIFO named like a project would wait for a writer.
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
    {
    }
    ~ReadOnlyFile() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return m_fd; }
    void setSize(uint64_t size) { m_size = size; }

    uint64_t size() const override { return m_size; }
    FileStatus read(uint64_t offset, std::span<uint8_t> into) override
    {
        size_t done = 0;
        while (done < into.size()) {
            const ssize_t got
                = ::pread(m_fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return FileStatus::failure(std::strerror(errno));
            if (got == 0)
                return FileStatus::failure("file became shorter while it was read");
            done += static_cast<size_t>(got);
        }
        return FileStatus::success({});
    }

private:
    int m_fd;
    uint64_t m_size = 0;
};

} // namespace

FileResult<ProjectSummary> readProjectSummary(const std::string& path)
{
    using Result = FileResult<ProjectSummary>;
    const auto systemError = [&] { return Result::failure(path + ": " + std::strerror(errno)); };
    ReadOnlyFile file(path);
    if (file.fd() < 0)
        return systemError();
    struct stat info { };
    if (::fstat(file.fd(), &info) != 0)
        return systemError();
    if (!S_ISREG(info.st_mode))
        return Result::failure(path + ": not a regular file");
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (size > kMaxProjectFileSize)
        return Result::failure(path + ": file of " + std::to_string(size) + " bytes is larger than "
            + std::to_string(kMaxProjectFileSize));
    file.setSize(size);

    // The values and the record: as many bytes as the count says, straight into the values.
    auto head = readProjectHead(file);
    if (!head)
        return Result::failure(path + ": " + head.error());

    ProjectSummary summary;
    summary.modified = static_cast<int64_t>(info.st_mtime);
    summary.values = std::move(head.value().values);
    summary.record = head.value().record;
    uint64_t position = head.value().end;
    std::vector<uint8_t> headers;
    for (int slot = 0; slot < kProjectPictureSlots && position < size; ++slot) {
        const uint64_t left = size - position;
        headers.resize(static_cast<size_t>(std::min<uint64_t>(left, kMaxBmpHeadBytes)));
        if (FileStatus read = file.read(position, headers); !read)
            return Result::failure(path + ": " + read.error());
        const FileResult<BmpLayout> layout = measureBmp(headers, left);
        if (!layout)
            return Result::failure(path + ": picture " + std::to_string(slot + 1) + ": " + layout.error());
        position += layout.value().end;
        ++summary.pictureCount;
    }
    auto extension = decodeProjectExtension(summary.record.extensionBytes(), summary.values, summary.pictureCount);
    if (extension)
        summary.extension = std::move(extension.value());
    return Result::success(std::move(summary));
}

} // namespace tarvik
