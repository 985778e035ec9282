// replaceFile on its own: bytes, permissions, interrupted and partial writes, links, leftovers
// of earlier saves, and a file size limit hit for real. The same failures for each kind of file
// the program saves are in tests/saves.

#include "core/AtomicFile.h"

#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/core/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::FsCall;
using test::FsFault;

// Reads the permission bits through stat, which follows links. The mask 07777 drops the file type
// bits, so the result compares directly with values such as 0640. A failed stat is recorded but
// does not end the test, and the zeroed struct keeps the returned value defined.
mode_t modeOf(const std::string& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for one scope. The umask belongs to the whole process, so the destructor puts the
// old one back also when an ASSERT leaves the test early; otherwise later tests would create files
// with the wrong mode.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

TEST(ReplaceFile, NewFileGetsTheUmaskModeAndReplacedFileKeepsItsMode)
{
    test::SaveFolder folder;
    // A fixed mask makes the expected mode independent of the shell that runs the tests: 0666
    // without the bits of 027 is 0640.
    const ScopedUmask mask(027);
    const std::string fresh = folder.file("fresh.tPRJ");
    ASSERT_TRUE(replaceFile(fresh, std::string_view("new")));
    EXPECT_EQ(test::readBytes(fresh), "new");
    EXPECT_EQ(modeOf(fresh), 0640u);

    const std::string kept = folder.file("kept.tPRJ");
    test::writeBytes(kept, "old");
    // 0604 lets others read, which the mask 027 would take away from a new file. Finding 0604
    // after the save therefore proves that the mode came from the replaced file. chmod itself is
    // not subject to the umask.
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    ASSERT_TRUE(replaceFile(kept, std::string_view("newer")));
    EXPECT_EQ(test::readBytes(kept), "newer");
    EXPECT_EQ(modeOf(kept), 0604u);
    EXPECT_TRUE(test::temporaryFiles(folder.path()).empty());
}

// One fault that a save has to get over. The name becomes part of the test name, so it must be
// unique and hold letters, digits and underscores.
struct SurvivableCase {
    const char* name;
    FsFault fault;
    size_t maxWriteBytes;
};

class ReplaceFileSurvives : public testing::TestWithParam<SurvivableCase> { };

// Short writes and interrupted calls are the system's normal behaviour, not failures.
TEST_P(ReplaceFileSurvives, ShortAndInterruptedCalls)
{
    test::SaveFolder folder;
    const std::string target = folder.file("out.csv");
    test::writeBytes(target, "old");
    test::FaultyFileSystemCalls calls(GetParam().fault, GetParam().maxWriteBytes);
    const ScopedFileSystemCalls scope(calls);
    // The empty piece must add no bytes and must not end the save early. The whole text is 30
    // bytes, so a limit of one byte needs at least 30 writes and one of four bytes splits pieces
    // in the middle.
    const std::vector<std::string_view> pieces { "first piece;", "", "second piece;", "third" };
    const FileStatus saved = replaceFile(target, pieces);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(test::readBytes(target), "first piece;second piece;third");
    EXPECT_TRUE(test::temporaryFiles(folder.path()).empty());
}

// A fault reads as call, first failing call, errno, number of failures. In write_interrupted the
// writes 2, 3 and 4 fail with EINTR and the fifth goes through; in name_taken two links meet an
// existing name and the third succeeds. The save has to repeat the call or take another way, since
// the fault ends by itself. folder_without_fsync gives no number, so each fsync of the folder
// fails with EINVAL and the save must still count as done.
INSTANTIATE_TEST_SUITE_P(Calls, ReplaceFileSurvives,
    testing::Values(SurvivableCase { "one_byte_writes", {}, 1 },
        SurvivableCase { "write_interrupted", { FsCall::Write, 2, EINTR, 3 }, 4 },
        SurvivableCase { "open_interrupted", { FsCall::Open, 1, EINTR, 1 }, SIZE_MAX },
        SurvivableCase { "no_unnamed_files", { FsCall::Open, 1, EOPNOTSUPP, 1 }, SIZE_MAX },
        SurvivableCase { "name_taken", { FsCall::Link, 1, EEXIST, 2 }, SIZE_MAX },
        SurvivableCase { "fsync_interrupted", { FsCall::Fsync, 1, EINTR, 1 }, SIZE_MAX },
        SurvivableCase { "folder_without_fsync", { FsCall::FsyncFolder, 1, EINVAL }, SIZE_MAX }),
    [](const auto& info) { return std::string(info.param.name); });

// One fault that must end the save with an error. afterRename says whether the new bytes already
// stand under the target name when the call fails, which decides what the folder may hold
// afterwards.
struct FailureCase {
    FsFault fault;
    bool afterRename;
};

class ReplaceFileFails : public testing::TestWithParam<FailureCase> { };

// A save to a name that did not exist: a failure before the rename leaves no file at all.
TEST_P(ReplaceFileFails, NewFileLeavesNothingOrTheWholeFile)
{
    test::SaveFolder folder;
    const std::string target = folder.file("new.pdf");
    // With at most 5 bytes a write, the 16 bytes need four writes (5, 5, 5, 1). The fault at the
    // third write thus strikes when 10 bytes are already out.
    test::FaultyFileSystemCalls calls(GetParam().fault, 5);
    // Declared outside the block so that the result outlives the faulty calls. The starting
    // success would fail the ASSERT_FALSE below if the save did not replace it.
    FileStatus saved = FileStatus::success({});
    {
        // The inner block ends the faults before the checks look at the folder.
        const ScopedFileSystemCalls scope(calls);
        saved = replaceFile(target, std::string_view("0123456789abcdef"));
    }
    ASSERT_FALSE(saved);
    // The message must name the target and carry the system's text for the injected errno.
    // Searching instead of comparing leaves room for other words between or around the two.
    EXPECT_NE(saved.error().find(target + ": "), std::string::npos) << saved.error();
    EXPECT_NE(saved.error().find(std::generic_category().message(GetParam().fault.error)), std::string::npos)
        << saved.error();
    // Once renamed, the file is complete and stays, yet the save still reports the error, because
    // the folder's fsync did not confirm the new entry. Before the rename the folder must be
    // empty, temporary files included.
    if (GetParam().afterRename) {
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { "new.pdf" });
        EXPECT_EQ(test::readBytes(target), "0123456789abcdef");
    } else {
        EXPECT_TRUE(test::folderEntries(folder.path()).empty());
    }
}

// No case limits the number of failures, so later calls of the same kind fail too and a retry
// cannot rescue the save.
INSTANTIATE_TEST_SUITE_P(Points, ReplaceFileFails,
    testing::Values(FailureCase { { FsCall::Open, 1, EACCES }, false },
        FailureCase { { FsCall::Write, 1, ENOSPC }, false }, FailureCase { { FsCall::Write, 3, EDQUOT }, false },
        FailureCase { { FsCall::Fsync, 1, EIO }, false }, FailureCase { { FsCall::Close, 1, EIO }, false },
        FailureCase { { FsCall::Link, 1, ENOSPC }, false }, FailureCase { { FsCall::Rename, 1, EXDEV }, false },
        FailureCase { { FsCall::FsyncFolder, 1, EIO }, true }),
    [](const auto& info) {
        // Test names may not hold spaces, so "folder fsync" becomes folder_fsync_1. The number of
        // the first failing call keeps the two write cases apart as write_1 and write_3.
        std::string name(test::fsCallName(info.param.fault.call));
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + "_" + std::to_string(info.param.fault.from);
    });

// Leftovers of saves that were killed, ours and those of older versions, never block a save
// and are not ours to remove (another program may be writing one).
TEST(ReplaceFile, ManyLeftoverTemporaryFilesDoNotBlockASave)
{
    test::SaveFolder folder;
    const std::string target = folder.file("OUT.pdf");
    test::writeBytes(target, "old");
    for (int i = 0; i < 150; ++i) {
        test::writeBytes(folder.file("OUT.pdf.tmp" + std::to_string(i)), "stale");
        test::writeBytes(folder.file(".OUT.pdf.stale" + std::to_string(i) + ".tmp"), "stale");
    }
    // Counted before the saves, so the last check compares like with like: a save may neither add
    // a temporary file nor remove a stale one.
    const size_t leftovers = test::temporaryFiles(folder.path()).size();
    // Several saves in a row would also show one save getting in the way of the next.
    for (int save = 0; save < 3; ++save) {
        const FileStatus saved = replaceFile(target, std::string_view("new " + std::to_string(save)));
        ASSERT_TRUE(saved) << saved.error();
    }
    EXPECT_EQ(test::readBytes(target), "new 2");
    EXPECT_EQ(test::temporaryFiles(folder.path()).size(), leftovers);
}

// One layout of links below the test folder. All paths are relative to that folder, and saveTo
// differs from written because the save goes through a link.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links; // link name -> what it holds
    std::string saveTo;                                     // the name given to the save
    std::string written;                                    // the file that gets the bytes
};

class ReplaceFileThroughLink : public testing::TestWithParam<LinkCase> { };

TEST_P(ReplaceFileThroughLink, ReplacesTheFileAndKeepsTheLinks)
{
    test::SaveFolder folder;
    fs::create_directory(folder.path() / "real");
    fs::create_directory(folder.path() / "links");
    test::writeBytes(folder.path() / "real" / "data.tPRJ", "old");
    for (const auto& [link, target] : GetParam().links) {
        // The test folder's path is known only at run time, so a leading slash stands for
        // "absolute, inside the test folder": "/real/data.tPRJ" gets the folder's path in front.
        // Other targets are stored as they are and resolve from the folder that holds the link.
        // The target must not be empty, as front() needs a character.
        const std::string holds = target.front() == '/' ? folder.path().string() + target : target;
        fs::create_symlink(holds, folder.path() / link);
    }
    const FileStatus saved = replaceFile(folder.file(GetParam().saveTo), std::string_view("new"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(test::readBytes(folder.path() / GetParam().written), "new");
    for (const auto& [link, target] : GetParam().links) {
        SCOPED_TRACE(link);
        // is_symlink looks at the link itself. Had the save renamed its file over the link, a
        // regular file would be found here although the bytes read back correctly.
        EXPECT_TRUE(fs::is_symlink(folder.path() / link));
    }
    // Both folders are searched, as a temporary file could have been made beside the link or
    // beside the real file.
    EXPECT_TRUE(test::temporaryFiles(folder.path() / "real").empty());
    EXPECT_TRUE(test::temporaryFiles(folder.path() / "links").empty());
}

// The dangling case must create the missing file at the end of the link. In linked_folder the last
// part of the path is a plain file and the link sits in the middle, so looking at the last name
// alone would not reveal it.
INSTANTIATE_TEST_SUITE_P(Links, ReplaceFileThroughLink,
    testing::Values(LinkCase { "absolute", { { "links/a", "/real/data.tPRJ" } }, "links/a", "real/data.tPRJ" },
        LinkCase { "relative", { { "links/a", "../real/data.tPRJ" } }, "links/a", "real/data.tPRJ" },
        LinkCase { "chain", { { "links/a", "b" }, { "links/b", "../real/data.tPRJ" } }, "links/a", "real/data.tPRJ" },
        LinkCase { "dangling", { { "links/a", "../real/new.tPRJ" } }, "links/a", "real/new.tPRJ" },
        LinkCase { "linked_folder", { { "links/dir", "../real" } }, "links/dir/data.tPRJ", "real/data.tPRJ" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, LinkLoopFailsAndChangesNothing)
{
    test::SaveFolder folder;
    // The two links point at each other, so following them never reaches a file. The save has to
    // give up with ELOOP, naming the path it was given.
    fs::create_symlink("b", folder.path() / "a");
    fs::create_symlink("a", folder.path() / "b");
    const FileStatus saved = replaceFile(folder.file("a"), std::string_view("new"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), folder.file("a") + ": " + std::generic_category().message(ELOOP));
    EXPECT_EQ(test::folderEntries(folder.path()), (std::vector<std::string> { "a", "b" }));
}

// Anything but a regular file is refused and stays what it was: a FIFO that a reader waits on,
// a socket, a folder, and a link to a FIFO (device nodes: tests/cli/special_files.sh, as root).
struct SpecialCase {
    const char* name;
    const char* saveTo;
};

class ReplaceFileRefuses : public testing::TestWithParam<SpecialCase> { };

// All the special files exist in each case, so a save to one of them is also checked for leaving
// its neighbours alone. A save that opened the FIFO for writing in the ordinary way would wait for
// a reader and hang the test.
TEST_P(ReplaceFileRefuses, AnythingButARegularFile)
{
    test::SaveFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo.csv").c_str(), 0600), 0);
    fs::create_directory(folder.path() / "folder.csv");
    fs::create_symlink("fifo.csv", folder.path() / "link.csv");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("socket.csv");
    // copy adds no terminator. The strict comparison leaves at least one byte of the zeroed
    // sun_path behind the name, and that byte ends the string.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    // bind creates the socket's entry in the folder, and closing the descriptor does not remove
    // it. The list of entries taken next therefore includes it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const std::vector<std::string> before = test::folderEntries(folder.path());

    const std::string path = folder.file(GetParam().saveTo);
    const FileStatus saved = replaceFile(path, std::string_view("new"));
    ::close(sock);
    // Comes after the close, so that a failed assertion does not leak the descriptor.
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), path + ": not a regular file");
    EXPECT_EQ(test::folderEntries(folder.path()), before);
    EXPECT_EQ(fs::status(folder.path() / "fifo.csv").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(folder.path() / "socket.csv").type(), fs::file_type::socket);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.csv"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "folder.csv"));
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileRefuses,
    testing::Values(SpecialCase { "fifo", "fifo.csv" }, SpecialCase { "link_to_fifo", "link.csv" },
        SpecialCase { "socket", "socket.csv" }, SpecialCase { "folder", "folder.csv" }),
    [](const auto& info) { return std::string(info.param.name); });

// A real refusal by the kernel, not the seam: a file size limit makes write() fail with EFBIG
// part way through, as a full disk makes it fail with ENOSPC.
TEST(ReplaceFile, FileSizeLimitLeavesTheOldFile)
{
    test::SaveFolder folder;
    const std::string target = folder.file("big.tPRJ");
    test::writeBytes(target, "old content");
    // The limit is set in a child process, because it holds for a whole process and a lowered hard
    // limit cannot be raised again without privileges.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code and leaves with _exit, which skips destructors and
    // exit handlers. A normal return would run the rest of the tests twice and let the child clean
    // up the parent's folder.
    if (child == 0) {
        // By default SIGXFSZ kills the process at the limit. Once it is ignored, write returns
        // EFBIG and the save can handle the error.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 4096, 4096 };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        // 100000 bytes against a limit of 4096, so some bytes may reach the disk before the
        // failure.
        const FileStatus saved = replaceFile(target, std::string(100000, 'x'));
        if (saved)
            ::_exit(1);
        ::_exit(saved.error() == target + ": " + std::generic_category().message(EFBIG) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case the exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved anyway, 2: wrong error text, 3: no limit";
    EXPECT_EQ(test::readBytes(target), "old content");
    EXPECT_TRUE(test::temporaryFiles(folder.path()).empty());
}

} // namespace
} // namespace tarvik
