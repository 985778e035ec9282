#include "core/AtomicFile.h"

#include "core/FileSystemCalls.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

// Linux gives up after 40 links in one path lookup; a longer chain is a loop in practice.
constexpr int kMaxLinkHops = 40;
// A random name is taken only by a leftover of the same name; a few tries settle that.
constexpr int kNameAttempts = 100;
// write() moves at most about 2 GiB at once on Linux; stay below.
constexpr size_t kMaxWriteBytes = size_t { 1 } << 30;
// File names are at most 255 bytes; the temporary name adds a dot, the random part and ".tmp".
constexpr size_t kMaxNameStem = 200;

std::string systemText(int error)
{
    return std::generic_category().message(error);
}

// Where the last separator is, or npos.
size_t lastSeparator(const std::string& path)
{
    for (size_t i = path.size(); i > 0; --i)
        if (isPathSeparator(path[i - 1]))
            return i - 1;
    return std::string::npos;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = lastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Eight letters and digits, different in every process and every call.
std::string randomPart()
{
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed { device(), device(), device(), device() };
        return std::mt19937_64(seed);
    }();
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string part(8, ' ');
    for (char& c : part)
        c = kAlphabet[pick(engine)];
    return part;
}

// A hidden name beside the target that a person recognises: ".press7.tPRJ.Xq3v9KfA.tmp".
std::string temporaryName(const std::string& folder, const std::string& name)
{
    return folder + "/." + name.substr(0, kMaxNameStem) + "." + randomPart() + ".tmp";
}

// Owns a file descriptor; closes it when it goes out of scope without having been closed.
class UniqueFd {
public:
    explicit UniqueFd(int fd) noexcept
        : m_fd(fd)
    {
    }
    ~UniqueFd()
    {
        if (m_fd >= 0)
            fileSystemCalls().close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const noexcept { return m_fd; }
    int release() noexcept { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Removes the temporary file unless the save got as far as the rename.
class TemporaryFile {
public:
    TemporaryFile() = default;
    explicit TemporaryFile(std::string path)
        : m_path(std::move(path))
    {
    }
    ~TemporaryFile()
    {
        if (!m_path.empty())
            fileSystemCalls().unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return m_path; }
    void take(std::string path) { m_path = std::move(path); }
    void keep() { m_path.clear(); }

private:
    std::string m_path;
};

bool writeAll(FileSystemCalls& calls, int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), std::min(bytes.size(), kMaxWriteBytes));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            // A regular file that takes nothing and names no reason: treat it as full.
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int retryOnInterrupt(auto call)
{
    int result = 0;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

FileResult<std::string> resolveSaveTarget(const std::string& path)
{
    using Result = FileResult<std::string>;
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        PathInfo info;
        if (pathInfo(current, false, info) != 0) {
            // Nothing there yet (a new file, or the target of a dangling link): create it.
            if (errno == ENOENT)
                return Result::success(current);
            return Result::failure(path + ": " + systemText(errno));
        }
        if (!info.isSymbolicLink)
            return Result::success(current);
        std::string target;
        if (readSymbolicLink(current, target) != 0)
            return Result::failure(path + ": " + systemText(errno));
        if (target.empty())
            return Result::failure(path + ": " + systemText(ENOENT));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    return Result::failure(path + ": " + systemText(ELOOP));
}

FileStatus replaceFile(const std::string& path, std::span<const std::string_view> pieces)
{
    FileSystemCalls& calls = fileSystemCalls();
    const auto failure = [&path](int error) {
        // A file that another program holds open (a report in a PDF viewer on Windows); the
        // Windows calls report it so (core/FileSystemCalls_win.cpp), a rename on Linux never does.
        if (error == ETXTBSY)
            return FileStatus::failure(path + ": the file is open in another program. Close it there and save again.");
        return FileStatus::failure(path + ": " + systemText(error));
    };

    // Checked before anything looks at the path: Windows answers a refused name with a bare
    // "Invalid argument".
    if (const std::string problem = unusableFileName(nameOf(path)); !problem.empty())
        return FileStatus::failure(path + ": " + problem);
    const FileResult<std::string> resolved = resolveSaveTarget(path);
    if (!resolved)
        return FileStatus::failure(resolved.error());
    const std::string& target = resolved.value();
    const std::string folder = folderOf(target);

    // Only a regular file is replaced: renaming over a FIFO, a device node or a socket would
    // turn /dev/null into a file or cut off whoever reads the FIFO, and report success.
    // The new file keeps the permissions of the one it replaces; a new one gets 0666 less the
    // umask, which open applies.
    PathInfo old;
    // A target that cannot be examined is left to open(), which names the reason.
    const bool replacesFile = pathInfo(target, true, old) == 0;
    if (replacesFile && !old.isRegularFile)
        return FileStatus::failure(path + ": not a regular file");

    // Linux can make the file without a name, so that a save killed while writing leaves
    // nothing behind; it gets its name only once it is complete. Elsewhere, and on file
    // systems without unnamed files, it is created under its unique name at once.
    int fd = -1;
#ifdef O_TMPFILE
    // Naming an unnamed file goes through /proc; without it, the named file from the start.
    if (::access("/proc/self/fd", F_OK) == 0)
        fd = retryOnInterrupt([&] { return calls.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
#endif
    const bool unnamed = fd >= 0;
    TemporaryFile temporary;
    const auto createNamed = [&]() -> int {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = temporaryName(folder, nameOf(target));
            const int created = retryOnInterrupt(
                [&] { return calls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
            if (created >= 0) {
                temporary.take(std::move(name));
                return created;
            }
            if (errno != EEXIST)
                return -1;
        }
        errno = EEXIST;
        return -1;
    };
    if (!unnamed)
        fd = createNamed();
    if (fd < 0)
        return failure(errno);
    UniqueFd file(fd);

    for (const std::string_view piece : pieces)
        if (!writeAll(calls, file.get(), piece))
            return failure(errno);
    if (replacesFile && calls.fchmod(file.get(), old.permissions) != 0)
        return failure(errno);
    if (retryOnInterrupt([&] { return calls.fsync(file.get()); }) != 0)
        return failure(errno);
    if (unnamed) {
        // rename() needs a name: link the finished file under a unique one first.
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        for (int attempt = 0; attempt < kNameAttempts && temporary.path().empty(); ++attempt) {
            std::string name = temporaryName(folder, nameOf(target));
            if (calls.link(self.c_str(), name.c_str()) == 0)
                temporary.take(std::move(name));
            else if (errno != EEXIST)
                return failure(errno);
        }
        if (temporary.path().empty())
            return failure(EEXIST);
    }
    // Linux releases the descriptor even when close fails, so it is never closed twice; a
    // failed close can be the first word of a write error (NFS), so it fails the save.
    if (calls.close(file.release()) != 0)
        return failure(errno);
    if (calls.rename(temporary.path().c_str(), target.c_str()) != 0)
        return failure(errno);
    temporary.keep();

    if (calls.fsyncFolder(folder.c_str()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return FileStatus::failure(path + ": " + systemText(errno)
            + " (the new file is in place, but its folder could not be flushed to disk)");
    return FileStatus::success({});
}

FileStatus replaceFile(const std::string& path, std::string_view bytes)
{
    const std::array<std::string_view, 1> pieces { bytes };
    return replaceFile(path, pieces);
}

FileStatus replaceFile(const std::string& path, std::span<const uint8_t> bytes)
{
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace tarvik
