// Saves on Windows: a target another program holds open, read-only targets and folders,
// non-ASCII and long paths, names Windows refuses.

#include "core/AtomicFile.h"
#include "core/PathText.h"
#include "project/FileRead.h"
#include "project/FolderEntries.h"
#include "project/MachineHistory.h"
#include "tests/core/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The bytes of a file read through the wide path.
std::string bytesOf(const fs::path& file)
{
    // Reads at most 1 << 20 bytes (1048576), plenty for these tests. An error comes back as text
    // in place of the contents, so a failed comparison prints the reason.
    const FileResult<std::vector<uint8_t>> read = readWholeFile(utf8Path(file), 1 << 20);
    return read ? std::string(read.value().begin(), read.value().end()) : "<unreadable: " + read.error() + ">";
}

// A second handle on a file, as a PDF viewer holds the report it shows.
class OtherProgramsHandle {
public:
    // `share` is what others may do with the file while this handle is open. The file must exist;
    // if opening fails, isOpen() is false.
    OtherProgramsHandle(const fs::path& file, DWORD share)
        : m_handle(::CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~OtherProgramsHandle() { close(); }
    // A copy would close the same handle a second time.
    OtherProgramsHandle(const OtherProgramsHandle&) = delete;
    OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void close()
    {
        // A test may close early and the destructor calls this again, so a closed handle is marked
        // and skipped.
        if (isOpen())
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// Saves over a report while a second handle is open on it, once for each way a viewer may share
// the file.
TEST(WindowsSave, TargetHeldOpenByAnotherProgram)
{
    struct Case {
        const char* what;
        DWORD share;
        bool replaced; // false: refused with the message, the old file kept
    };
    // Replacing a file needs the right to delete or rename over the old one. Windows grants it
    // beside an open handle only if that handle was opened with FILE_SHARE_DELETE, so only the
    // last case succeeds.
    const Case cases[] = {
        { "viewer that shares reading only (the usual PDF viewer)", FILE_SHARE_READ, false },
        { "viewer that shares nothing", 0, false },
        { "viewer that lets others delete and replace", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SaveFolder folder;
        const fs::path report = folder.path() / "report.pdf";
        test::writeBytes(report, "old report");
        OtherProgramsHandle viewer(report, c.share);
        ASSERT_TRUE(viewer.isOpen());

        // The viewer's handle is still open during this save.
        const FileStatus saved = replaceFile(utf8Path(report), std::string_view("new report"));
        if (c.replaced) {
            EXPECT_TRUE(saved) << saved.error();
            viewer.close();
            EXPECT_EQ(bytesOf(report), "new report");
        } else {
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error(),
                utf8Path(report) + ": the file is open in another program. Close it there and save again.");
            // Closed before the file is read: with nothing shared, even bytesOf() would be
            // refused.
            viewer.close();
            EXPECT_EQ(bytesOf(report), "old report");
            // Nothing is left behind, and once the viewer is closed the save works.
            EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { "report.pdf" });
            const FileStatus again = replaceFile(utf8Path(report), std::string_view("new report"));
            EXPECT_TRUE(again) << again.error();
            EXPECT_EQ(bytesOf(report), "new report");
        }
        // Holds for both outcomes: the report is the only file, with no temporary one beside it.
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { "report.pdf" });
    }
}

TEST(WindowsSave, ReadOnlyTargetIsKept)
{
    test::SaveFolder folder;
    const fs::path file = folder.path() / "press7.tPRJ";
    test::writeBytes(file, "old");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    // The attribute is taken off right after the save, before an assertion can end the test, so
    // the file is not left read-only.
    const FileStatus saved = replaceFile(utf8Path(file), std::string_view("new"));
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_FALSE(saved);
    // Only the path in front is compared; the reason after it may have any wording.
    EXPECT_NE(saved.error().find(utf8Path(file) + ": "), std::string::npos) << saved.error();
    EXPECT_EQ(bytesOf(file), "old");
    EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string> { "press7.tPRJ" });
}

// A folder the user may read but not write in, as Windows makes one: a rule in its access list
// that denies adding and removing files to everyone, removed again at the end of the scope.
class FolderClosedToEveryone {
public:
    // Each step may fail, and the constructor then simply returns with m_applied false. The test
    // finds out by trying to make a file whether the folder is really closed.
    explicit FolderClosedToEveryone(const fs::path& folder)
        : m_folder(folder)
    {
        // `previous` points into the block returned in m_descriptor and is no allocation of its
        // own. It must not be freed, and it is valid only as long as the descriptor is.
        PACL previous = nullptr;
        if (::GetNamedSecurityInfoW(m_folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                &previous, nullptr, &m_descriptor)
            != ERROR_SUCCESS)
            return;
        // Everyone is named by its SID, because the group's name differs with the language of
        // Windows.
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
            return;
        EXPLICIT_ACCESSW deny {};
        // Denies new files, new subfolders and the removal of entries. Listing the folder and
        // reading the old file are still allowed.
        deny.grfAccessPermissions = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;
        deny.grfAccessMode = DENY_ACCESS;
        // The rule holds for the folder alone; the file in it keeps its own access rights.
        deny.grfInheritance = NO_INHERITANCE;
        deny.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        // With TRUSTEE_IS_SID this field carries the SID pointer, not a name, hence the cast.
        deny.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
        PACL closed = nullptr;
        // Makes a new list of the old rules and the denial, leaving `previous` untouched for the
        // way back. The new list is ours to free with LocalFree.
        if (::SetEntriesInAclW(1, &deny, previous, &closed) == ERROR_SUCCESS) {
            m_previous = previous;
            m_applied = ::SetNamedSecurityInfoW(const_cast<LPWSTR>(m_folder.c_str()), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION, nullptr, nullptr, closed, nullptr)
                == ERROR_SUCCESS;
            ::LocalFree(closed);
        }
        ::FreeSid(everyone);
    }
    ~FolderClosedToEveryone()
    {
        // The old list goes back before the descriptor is freed, because m_previous lies inside
        // it. If the denial was never set, there is nothing to restore.
        if (m_applied)
            ::SetNamedSecurityInfoW(const_cast<LPWSTR>(m_folder.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                nullptr, nullptr, m_previous, nullptr);
        if (m_descriptor)
            ::LocalFree(m_descriptor);
    }
    // A copy would restore the list and free the descriptor twice.
    FolderClosedToEveryone(const FolderClosedToEveryone&) = delete;
    FolderClosedToEveryone& operator=(const FolderClosedToEveryone&) = delete;

private:
    fs::path m_folder;
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    PACL m_previous = nullptr;
    bool m_applied = false;
};

TEST(WindowsSave, ReadOnlyFolderKeepsTheOldFile)
{
    test::SaveFolder folder;
    const fs::path closed = folder.path() / "closed";
    fs::create_directory(closed);
    const fs::path file = closed / "press7.tPRJ";
    test::writeBytes(file, "old");
    // Declared outside the scope below so that the checks run after the folder is open again. It
    // starts as a success, which the later ASSERT_FALSE would not let through.
    FileStatus saved = FileStatus::success({});
    bool closedToUs = false;
    {
        // Windows keeps to the access list; Wine keeps to the folder's POSIX permissions, which
        // root passes by.
        const FolderClosedToEveryone denied(closed);
        fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
        // Tries the first thing a save needs, a new file in the folder. A refusal shows that the
        // denial really works here.
        closedToUs = ::CreateFileW((closed / "probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_FLAG_DELETE_ON_CLOSE, nullptr)
            == INVALID_HANDLE_VALUE;
        saved = replaceFile(utf8Path(file), std::string_view("new"));
        fs::permissions(closed, fs::perms::owner_all);
    }
    // Checked after the scope, so a skipped test has restored the folder too.
    if (!closedToUs)
        GTEST_SKIP() << "this system lets the test write into a folder closed to it (Wine run as root); "
                        "WindowsSaveFailures covers the refused temporary file";
    ASSERT_FALSE(saved);
    // The reason is the generic text for EACCES, so the Windows error must have been turned into
    // its errno value.
    EXPECT_EQ(saved.error(), utf8Path(file) + ": " + std::generic_category().message(EACCES));
    EXPECT_EQ(bytesOf(file), "old");
    EXPECT_EQ(test::folderEntries(closed), std::vector<std::string> { "press7.tPRJ" });
}

TEST(WindowsSave, NonAsciiAndLongPaths)
{
    test::SaveFolder folder;
    // The literals are UTF-8, while Windows may read a narrow string given to a path in another
    // code page; pathFromUtf8() keeps the umlauts and háčeks whole.
    fs::path deep = folder.path() / pathFromUtf8("Prüfstand Süd") / pathFromUtf8("Zkušebna Čechy");
    // Deep enough for a path beyond the classic 260 characters.
    while (deep.native().size() < 300)
        deep /= pathFromUtf8("Maschine Nr 7 ödem");
    // Each turn of the loop adds 19 UTF-16 units, a separator and 18 characters, so it stops at a
    // length between 300 and 318.
    fs::create_directories(deep);
    for (const fs::path& folderPath : { folder.path() / pathFromUtf8("Prüfstand Süd"), deep }) {
        SCOPED_TRACE(utf8Path(folderPath));
        const std::string target = utf8Path(folderPath / pathFromUtf8("Presse ü 7.tPRJ"));
        // The first save makes the file and the second replaces it, so both ways are tried on the
        // short and on the long path.
        ASSERT_TRUE(replaceFile(target, std::string_view("first")));
        const FileStatus second = replaceFile(target, std::string_view("second"));
        ASSERT_TRUE(second) << second.error();
        EXPECT_EQ(bytesOf(pathFromUtf8(target)), "second");
        // The file and, in the first folder, the next folder down; no temporary file left.
        // (std::filesystem lists no folder beyond 260 characters under MinGW; the seam does.)
        std::error_code error;
        const std::vector<fs::path> entries = listFolder(folderPath, error);
        ASSERT_FALSE(error) << error.message();
        EXPECT_EQ(entries.size(), folderPath == deep ? 1u : 2u);
    }
    // The history finds the files by their whole names.
    std::vector<UnreadableFile> unreadable;
    // Searched from the top folder, so both the file in the first subfolder and the one at the end
    // of the long path must turn up.
    const FileResult<std::vector<std::string>> found = findProjectFiles(utf8Path(folder.path()), unreadable, {});
    ASSERT_TRUE(found) << found.error();
    ASSERT_EQ(found.value().size(), 2u);
    for (const std::string& file : found.value())
        EXPECT_NE(file.find("Presse ü 7.tPRJ"), std::string::npos) << file;
}

TEST(WindowsSave, NamesWindowsRefusesGetAClearMessageAndNoFile)
{
    test::SaveFolder folder;
    // CON, NUL and COM1 are device names, in any case and even with an extension. The question
    // mark and the colon are not allowed in a name, and a colon could otherwise address a stream
    // of a file called "machine". Windows drops a dot at the end, so "report." would land under
    // another name.
    const char* const names[] = { "CON", "nul.tPRJ", "COM1.pdf", "a?b.pdf", "machine: 7.tPRJ", "report." };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Joined as plain text, so that the name reaches replaceFile() exactly as listed.
        const std::string target = utf8Path(folder.path()) + "\\" + name;
        const FileStatus saved = replaceFile(target, std::string_view("bytes"));
        ASSERT_FALSE(saved);
        // rfind() with position 0 looks only at the start, so the message must begin with the
        // path.
        EXPECT_EQ(saved.error().rfind(target + ": ", 0), 0u) << saved.error();
        // One of three explanations is enough: a reserved name, a forbidden character or a
        // forbidden ending.
        const bool explained = saved.error().find("reserved by Windows") != std::string::npos
            || saved.error().find("cannot contain") != std::string::npos
            || saved.error().find("cannot end with") != std::string::npos;
        EXPECT_TRUE(explained) << saved.error();
    }
    EXPECT_TRUE(test::folderEntries(folder.path()).empty());
}

} // namespace
} // namespace tarvik
