// Every way a save over an existing file can fail on Windows, with the system's own calls:
// the old file stays byte for byte, the message names the file and the reason, nothing is left
// in the folder, and the next save works. What Wine cannot make for real (a full disk, a
// failing flush) is made by failing that one call.

#include "core/AtomicFile.h"
#include "core/PathText.h"
#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/core/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include <windows.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::FsCall;
using test::FsFault;

enum class Condition { None, ReadOnlyFile, HeldOpenByViewer };

struct FailureCase {
    const char* what;
    Condition condition;
    FsFault fault; // FsCall::Count: no call fails on purpose
    std::string reason;
};

std::string systemText(int error)
{
    return std::generic_category().message(error);
}

TEST(WindowsSaveFailures, OldFileKeptAndTheReasonNamed)
{
    const std::string heldOpen = "the file is open in another program. Close it there and save again.";
    const FailureCase cases[] = {
        { "read-only file", Condition::ReadOnlyFile, {}, systemText(EACCES) },
        { "held open by a viewer", Condition::HeldOpenByViewer, {}, heldOpen },
        { "temporary file cannot be made (a folder closed to the user)", Condition::None, { FsCall::Open, 1, EACCES },
            systemText(EACCES) },
        { "disk full at the first write", Condition::None, { FsCall::Write, 1, ENOSPC }, systemText(ENOSPC) },
        { "disk full at a later write", Condition::None, { FsCall::Write, 3, ENOSPC }, systemText(ENOSPC) },
        { "flush fails", Condition::None, { FsCall::Fsync, 1, EIO }, systemText(EIO) },
        { "close fails", Condition::None, { FsCall::Close, 1, EIO }, systemText(EIO) },
        { "replace refused", Condition::None, { FsCall::Rename, 1, EACCES }, systemText(EACCES) },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::SaveFolder folder;
        const fs::path file = folder.path() / "Presse 7.tPRJ";
        const std::string path = utf8Path(file);
        const std::string old(3000, 'o');
        test::writeBytes(file, old);

        std::optional<HANDLE> viewer;
        if (c.condition == Condition::ReadOnlyFile) {
            ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        if (c.condition == Condition::HeldOpenByViewer) {
            viewer = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(*viewer, INVALID_HANDLE_VALUE);
        }
        test::FaultyFileSystemCalls calls(c.fault, 1000);
        FileStatus saved = FileStatus::success({});
        {
            const ScopedFileSystemCalls scope(calls);
            saved = replaceFile(path, std::string(5000, 'n'));
        }
        if (viewer)
            ::CloseHandle(*viewer);
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), path + ": " + c.reason);
        EXPECT_EQ(test::readBytes(file), old);
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { file.filename().string() });

        const FileStatus again = replaceFile(path, std::string_view("new"));
        EXPECT_TRUE(again) << again.error();
        EXPECT_EQ(test::readBytes(file), "new");
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { file.filename().string() });
    }
}

} // namespace
} // namespace tarvik
