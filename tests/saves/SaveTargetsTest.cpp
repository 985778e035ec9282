// The project file, the settings file, the PDF report and the VLC table, each saved over an
// earlier file while one system call fails: the earlier file must stay byte for byte, no
// temporary file may stay behind, and the message must name the file and the system's reason.
// The same four through symbolic links, and against a real file size limit.

#include "core/FileSystemCalls.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "project/VlcTable.h"
#include "report/PdfWriter.h"
#include "settings/ProgramSettings.h"

#include "tests/core/FaultyFileSystemCalls.h"
#include "tests/core/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::FsCall;
using test::FsFault;

const NumberLocale kEnglish { ".", "," };

// Saves to `path`; "" on success, else everything the user is shown.
using SaveFunction = std::function<std::string(const std::string& path)>;

// Lets one test body drive four writers with different arguments. A row's save() takes just the
// path and reports failure through the returned text alone, so a writer that failed with an empty
// message would count as a success here.
struct SaveTarget {
    const char* name;
    const char* fileName; // the settings file is named for the program beside it
    std::string oldBytes;
    SaveFunction save;
};

std::string projectBytes(std::vector<double> values)
{
    const std::vector<uint8_t> bytes = serializeProject(values, ProjectRecord {}, {});
    return { bytes.begin(), bytes.end() };
}

// Built on first use and then shared, so the bytes savedBytes() expects and the bytes the test
// saves come from the same finished object.
const PdfWriter& report()
{
    static const PdfWriter pdf = [] {
        PdfWriter made;
        made.startCreating();
        made.setCreationDate("20240102030405");
        made.setModDate("20240102030405");
        made.addPage(210, 297);
        made.textXY(20, 250, 1, 12, "Stopping time 212 ms");
        made.addPage(210, 297);
        made.textXY(20, 250, 1, 12, "second page");
        made.finishCreating();
        return made;
    }();
    return pdf;
}

const std::vector<SaveTarget>& saveTargets()
{
    // The old bytes of a row have to differ from what its save writes, or the tests could not tell
    // a kept file from a replaced one. That is why the old project holds three values and the new
    // one four.
    static const std::vector<SaveTarget> targets {
        { "project", "old.tPRJ", projectBytes({ 180.5, 190.25, 201 }),
            [](const std::string& path) {
                const std::vector<double> values { 212.5, 199.75, 205, 230.125 };
                const FileStatus saved = writeProjectFile(path, values, ProjectRecord {}, {});
                return saved ? std::string() : saved.error();
            } },
        { "settings", "tarvik.ini", "[Custom]\r\nKept=yes\r\n[Settings]\r\nLastNote=old note\r\n",
            [](const std::string& path) {
                ProgramSettings settings;
                settings.language = "English";
                settings.standstillSpeed = 10;
                WindowSettings windows;
                windows.mainWindow = { 120, 80 };
                windows.lastNote = "new note";
                // Cuts the four characters of ".ini": "/x/tarvik.ini" gives "/x/tarvik", the empty
                // program file that prepareFolder() puts there.
                const std::string executable = path.substr(0, path.size() - 4);
                const FileResult<SettingsWrite> saved = writeSettings(executable, path, kEnglish, settings, windows);
                return saved ? std::string() : saved.error();
            } },
        { "report", "old.pdf", "%PDF-1.4 an earlier report",
            [](const std::string& path) {
                const FileStatus saved = report().saveToFile(path);
                return saved ? std::string() : saved.error();
            } },
        { "vlc_table", "old.csv", "time[ms]; an earlier table\r\n",
            [](const std::string& path) {
                const FileStatus saved = writeVlcTable(path, kEnglish);
                return saved ? std::string() : saved.error();
            } },
    };
    return targets;
}

// Test names say which case failed; the bytes of the parameters say nothing.
void PrintTo(const SaveTarget& target, std::ostream* out)
{
    *out << target.name;
}

// The settings file's writer needs the program file it belongs to.
void prepareFolder(const SaveTarget& target, const fs::path& folder)
{
    // The name is a plain character pointer; the string_view makes this compare the text and not
    // the address.
    if (std::string_view(target.name) == "settings")
        test::writeBytes(folder / "tarvik", "");
}

// What a save that works writes, over the old file or without one.
std::string savedBytes(const SaveTarget& target, bool overOldFile)
{
    // Works in a folder of its own, prepared like the caller's. With overOldFile the earlier bytes
    // go in first, so a writer whose output depends on them still yields the right expectation.
    test::SaveFolder folder;
    prepareFolder(target, folder.path());
    const std::string path = folder.file(target.fileName);
    if (overOldFile)
        test::writeBytes(path, target.oldBytes);
    const std::string error = target.save(path);
    // A failure here is recorded against the calling test but does not stop it, since a function
    // that returns a value cannot use ASSERT.
    EXPECT_EQ(error, "");
    return test::readBytes(path);
}

// The fault holds the kind of call, the number of the call at which it strikes, counted from 1,
// and the errno it gives.
struct FailurePoint {
    const char* name;
    FsFault fault;
    // Set where the new file has already taken the old one's name when the call fails. The save
    // must still report the error, but the path then holds the new bytes.
    bool afterRename = false;
};

const std::vector<FailurePoint> kFailurePoints {
    { "create_temporary", { FsCall::Open, 1, EACCES } },
    { "first_write", { FsCall::Write, 1, ENOSPC } },
    { "later_write", { FsCall::Write, 3, ENOSPC } },
    { "permissions", { FsCall::Fchmod, 1, EPERM } },
    { "fsync", { FsCall::Fsync, 1, EIO } },
    { "name_temporary", { FsCall::Link, 1, EMLINK } },
    { "close", { FsCall::Close, 1, EDQUOT } },
    { "rename", { FsCall::Rename, 1, EBUSY } },
    { "folder_fsync", { FsCall::FsyncFolder, 1, EIO }, true },
};

void PrintTo(const FailurePoint& point, std::ostream* out)
{
    *out << point.name;
}

// Four targets times nine failure points give 36 tests.
class SaveFailure : public testing::TestWithParam<std::tuple<SaveTarget, FailurePoint>> { };

TEST_P(SaveFailure, KeepsTheOldFileAndNamesFileAndReason)
{
    const auto& [target, point] = GetParam();
    const std::string newBytes = savedBytes(target, true);
    test::SaveFolder folder;
    prepareFolder(target, folder.path());
    const std::string path = folder.file(target.fileName);
    test::writeBytes(path, target.oldBytes);
    // Taken once the old file and any program file exist. Comparing the whole listing afterwards
    // catches a temporary file left behind as well as a file that went missing.
    const std::vector<std::string> entriesBefore = test::folderEntries(folder.path());

    // Small writes, so that even the settings file takes more than three.
    test::FaultyFileSystemCalls calls(point.fault, 64);
    std::string error;
    {
        // The inner block ends the faulty calls' scope before the checks below read the file and
        // list the folder.
        const ScopedFileSystemCalls scope(calls);
        error = target.save(path);
    }
    // Without this a writer that never makes the call would save normally, and the checks below
    // would judge a fault that never struck. For "later_write" at least three writes must have
    // been counted.
    ASSERT_GE(calls.calls(point.fault.call), point.fault.from) << "the save never reached that call";
    // The expected text is the path, a colon and the system's own words, such as "/x/old.pdf: No
    // space left on device" for ENOSPC. Asking the category for the words keeps the test free of
    // one library's phrasing.
    EXPECT_NE(error.find(path + ": " + std::generic_category().message(point.fault.error)), std::string::npos) << error;
    // The settings message opens with a line of its own and gives the reason elsewhere. If there
    // is no line break, find() returns npos and the whole message is compared.
    if (std::string_view(target.name) == "settings") {
        EXPECT_EQ(error.substr(0, error.find('\n')), "Unable to write to " + path);
    }
    const std::string now = test::readBytes(path);
    if (point.afterRename) {
        EXPECT_TRUE(now == newBytes) << "the new file is not whole: " << now.size() << " of " << newBytes.size();
    } else {
        // Compared inside EXPECT_TRUE so that a failure prints a size and not the raw bytes of a
        // PDF or project file.
        EXPECT_TRUE(now == target.oldBytes) << "the old file changed: " << now.size() << " bytes now";
    }
    EXPECT_EQ(test::folderEntries(folder.path()), entriesBefore);
}

// Yields names such as "project_first_write". GoogleTest accepts just letters, digits and
// underscores here, and each name must be unique, so new rows need names of that kind.
INSTANTIATE_TEST_SUITE_P(TargetsAndPoints, SaveFailure,
    testing::Combine(testing::ValuesIn(saveTargets()), testing::ValuesIn(kFailurePoints)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

class SaveTargetTest : public testing::TestWithParam<SaveTarget> { };

// The kernel refuses to let the file grow past a limit, as it does on a full disk.
TEST_P(SaveTargetTest, FileSizeLimitKeepsTheOldFile)
{
    const SaveTarget& target = GetParam();
    test::SaveFolder folder;
    prepareFolder(target, folder.path());
    const std::string path = folder.file(target.fileName);
    test::writeBytes(path, target.oldBytes);
    // The size limit applies to a whole process, and an unprivileged process cannot raise its hard
    // limit again, so the save runs in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit(), so it neither destroys its copies of the parent's objects
    // nor runs on into further tests. Its exit code is its report, as a failed EXPECT in it would
    // not reach the parent.
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which kills the process by default. Once it is
        // ignored, write() fails with EFBIG and the save can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // In bytes, for the soft and the hard limit. Each target must write more than this, or its
        // save succeeds and the child exits with 1.
        const rlimit limit { 200, 200 };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        const std::string error = target.save(path);
        if (error.empty())
            ::_exit(1);
        ::_exit(error.find(path + ": " + std::generic_category().message(EFBIG)) != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below means something only if the child ended by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "the save was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong message, 3: no limit";
    EXPECT_TRUE(test::readBytes(path) == target.oldBytes);
    EXPECT_TRUE(test::temporaryFiles(folder.path()).empty());
}

struct LinkKind {
    const char* name;
    bool absolute;
    bool dangling;
};

void PrintTo(const LinkKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class SaveThroughLink : public testing::TestWithParam<std::tuple<SaveTarget, LinkKind>> { };

TEST_P(SaveThroughLink, ReplacesThePointedToFileAndKeepsTheLink)
{
    const auto& [target, kind] = GetParam();
    // A dangling link has no earlier file behind it, so the expected bytes come from a save into
    // an empty place.
    const std::string newBytes = savedBytes(target, !kind.dangling);
    test::SaveFolder folder;
    fs::create_directory(folder.path() / "real");
    fs::create_directory(folder.path() / "links");
    // The program file goes beside the link, because the settings row derives its path from the
    // path it is given, which is the link's.
    prepareFolder(target, folder.path() / "links");
    const fs::path real = folder.path() / "real" / target.fileName;
    if (!kind.dangling)
        test::writeBytes(real, target.oldBytes);
    const fs::path link = folder.path() / "links" / target.fileName;
    // A relative target is resolved from the folder of the link: "../real/old.pdf" inside "links"
    // leads to "real/old.pdf".
    const fs::path holds = kind.absolute ? real : fs::path("../real") / target.fileName;
    fs::create_symlink(holds, link);

    const std::string error = target.save(link.string());
    EXPECT_EQ(error, "");
    // Renaming a new file onto the link's own path would turn the link into a plain file. The test
    // stops here in that case, as read_symlink() throws for anything but a link.
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), holds);
    EXPECT_TRUE(test::readBytes(real) == newBytes) << test::readBytes(real);
    // Both folders are searched, since a temporary file could have been made beside the link or
    // beside the real file.
    EXPECT_TRUE(test::temporaryFiles(folder.path() / "real").empty());
    EXPECT_TRUE(test::temporaryFiles(folder.path() / "links").empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveThroughLink,
    testing::Combine(testing::ValuesIn(saveTargets()),
        testing::Values(LinkKind { "absolute", true, false }, LinkKind { "relative", false, false },
            LinkKind { "dangling", false, true })),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// Reports killed part way used to leave OUT.pdf.tmp0 ... tmp99 behind, and then no report to
// that name could be written any more.
TEST_P(SaveTargetTest, LeftoversOfKilledSavesDoNotBlockIt)
{
    const SaveTarget& target = GetParam();
    test::SaveFolder folder;
    prepareFolder(target, folder.path());
    const std::string path = folder.file(target.fileName);
    test::writeBytes(path, target.oldBytes);
    // Takes the names ".tmp0" to ".tmp119", which goes past the hundred names of the old scheme.
    for (int i = 0; i < 120; ++i)
        test::writeBytes(path + ".tmp" + std::to_string(i), "stale");
    EXPECT_EQ(target.save(path), "");
    // The expected bytes come from a folder without leftovers, so any "stale" content that got
    // into the result would show.
    EXPECT_TRUE(test::readBytes(path) == savedBytes(target, true));
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, testing::ValuesIn(saveTargets()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
