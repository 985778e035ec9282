// The kind of fault named for a file that cannot be read, from what the readers really say.

#include "project/ReadFailure.h"
#include "project/ProjectFile.h"
#include "project/ProjectSummary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarvik {
namespace {

std::string write(const QTemporaryDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Puts a count in front of rest, lowest byte first as in the file. Taken through uint32_t, a count
// of -1 gives the four bytes FF FF FF FF.
std::string withCount(int32_t count, const std::string& rest)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xff);
    return bytes + rest;
}

// Hands the classifier the three things it sorts by: the message, the system's code and the path.
// The template serves both readers, whose results differ in type; the result given has to be a
// failure.
template <typename T> ReadFailure kindOf(const FileResult<T>& failed, const std::string& path)
{
    return classifyReadFailure(failed.error(), failed.systemError(), path);
}

TEST(ReadFailure, BothReadersAreUnderstood)
{
    QTemporaryDir dir;
    // A folder whose name holds words of other faults: only the text after the path counts.
    const std::string folder = dir.filePath("picture 2 cut short").toStdString();
    std::filesystem::create_directory(folder);
    // Created inside that folder, so the misleading words stand in the path of each file below.
    // Being declared later, it is destroyed before dir.
    QTemporaryDir inner(QString::fromStdString(folder + "/XXXXXX"));
    // A record of zeros is readable, which lets the picture case get past it to the bad "XM" tag.
    const std::string record(1128, '\0');
    // Missing bytes make a file incomplete: 1000 values need 8000 bytes where 20 are left, and a
    // record of 1000 bytes lacks 128.
    const struct {
        const char* name;
        std::string bytes;
        ReadFailure expected;
    } cases[] = {
        { "short.tPRJ", "abc", ReadFailure::Incomplete },
        { "negative.tPRJ", withCount(-1, record), ReadFailure::NotAProject },
        { "huge count.tPRJ", withCount(1000, std::string(20, '\0')), ReadFailure::Incomplete },
        { "record.tPRJ", withCount(0, record.substr(0, 1000)), ReadFailure::Incomplete },
        { "picture.tPRJ", withCount(0, record + "XM" + std::string(60, '\0')), ReadFailure::DamagedPicture },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(inner, c.name, c.bytes);
        const auto full = readProjectFile(path);
        ASSERT_FALSE(full);
        EXPECT_EQ(kindOf(full, path), c.expected) << full.error();
        // Both readers have to lead to the same kind, so a message reworded in one of them must
        // still be understood by the classifier.
        const auto summary = readProjectSummary(path);
        ASSERT_FALSE(summary);
        EXPECT_EQ(kindOf(summary, path), c.expected) << summary.error();
    }
    // The system's refusals are sorted by its code, whose words differ between systems.
    const std::string missing = inner.filePath("missing.tPRJ").toStdString();
    EXPECT_EQ(kindOf(readProjectFile(missing), missing), ReadFailure::NotFound);
    EXPECT_EQ(kindOf(readProjectSummary(missing), missing), ReadFailure::NotFound);
    const std::string missingFolder = inner.filePath("gone/p.tPRJ").toStdString();
    EXPECT_EQ(kindOf(readProjectFile(missingFolder), missingFolder), ReadFailure::NotFound);
    EXPECT_EQ(kindOf(readProjectSummary(folder), folder), ReadFailure::NotAFile);
    EXPECT_EQ(kindOf(readProjectFile(folder), folder), ReadFailure::NotAFile);
}

TEST(ReadFailure, TextsWithoutThePath)
{
    // These errors come without a path and without a system code, so their words decide. A picture
    // that is cut short counts as a damaged picture and not as an incomplete file, so the mention
    // of a picture has to outweigh "cut short". A text that matches nothing falls back to
    // NotAProject.
    const struct {
        const char* error;
        ReadFailure expected;
    } cases[] = {
        { "file of 99999999999 bytes is larger than 1073741824", ReadFailure::TooLarge },
        { "value 3 is not a finite number", ReadFailure::DamagedValues },
        { "record field d or Height is not a finite number", ReadFailure::DamagedRecord },
        { "record field Note claims 99 characters, it holds 40", ReadFailure::DamagedRecord },
        { "picture 1: BMP header cut short, 3 bytes left", ReadFailure::DamagedPicture },
        { "something nobody foresaw", ReadFailure::NotAProject },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(classifyReadFailure(c.error, {}), c.expected);
    }
}

TEST(ReadFailure, SystemCodesWhateverTheirWords)
{
    // The message used below speaks of a missing file in each case while the code varies, so a
    // case such as permission_denied passes only if the code outranks the words.
    const struct {
        std::errc code;
        ReadFailure expected;
    } cases[] = {
        { std::errc::no_such_file_or_directory, ReadFailure::NotFound },
        { std::errc::not_a_directory, ReadFailure::NotFound },
        { std::errc::permission_denied, ReadFailure::NoPermission },
        { std::errc::operation_not_permitted, ReadFailure::NoPermission },
        { std::errc::is_a_directory, ReadFailure::NotAFile },
        { std::errc::io_error, ReadFailure::ReadError },
        { std::errc::text_file_busy, ReadFailure::ReadError },
    };
    for (const auto& c : cases) {
        const std::error_code code = std::make_error_code(c.code);
        SCOPED_TRACE(code.message());
        // Windows words them its own way; a folder in the path may hold any words.
        EXPECT_EQ(classifyReadFailure("C:\\picture 2 cut short\\a.tPRJ: The system cannot find the file specified.",
                      code, "C:\\picture 2 cut short\\a.tPRJ"),
            c.expected);
    }
}

} // namespace
} // namespace tarvik
