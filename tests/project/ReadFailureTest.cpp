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
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string withCount(int32_t count, const std::string& rest)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xff);
    return bytes + rest;
}

TEST(ReadFailure, BothReadersAreUnderstood)
{
    QTemporaryDir dir;
    // A folder whose name holds words of other faults: only the text after the path counts.
    const std::string folder = dir.filePath("picture 2 cut short").toStdString();
    std::filesystem::create_directory(folder);
    QTemporaryDir inner(QString::fromStdString(folder + "/XXXXXX"));
    const std::string record(1128, '\0');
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
        EXPECT_EQ(classifyReadFailure(full.error(), path), c.expected) << full.error();
        const auto summary = readProjectSummary(path);
        ASSERT_FALSE(summary);
        EXPECT_EQ(classifyReadFailure(summary.error(), path), c.expected) << summary.error();
    }
    const std::string missing = inner.filePath("missing.tPRJ").toStdString();
    EXPECT_EQ(classifyReadFailure(readProjectFile(missing).error(), missing), ReadFailure::NotFound);
    EXPECT_EQ(classifyReadFailure(readProjectSummary(missing).error(), missing), ReadFailure::NotFound);
    EXPECT_EQ(classifyReadFailure(readProjectSummary(folder).error(), folder), ReadFailure::NotAFile);
    EXPECT_EQ(classifyReadFailure(readProjectFile(folder).error(), folder), ReadFailure::NotAFile);
}

TEST(ReadFailure, TextsWithoutThePath)
{
    const struct {
        const char* error;
        ReadFailure expected;
    } cases[] = {
        { "Permission denied", ReadFailure::NoPermission },
        { "file of 99999999999 bytes is larger than 1073741824", ReadFailure::TooLarge },
        { "value 3 is not a finite number", ReadFailure::DamagedValues },
        { "record field d or Height is not a finite number", ReadFailure::DamagedRecord },
        { "record field Note claims 99 characters, it holds 40", ReadFailure::DamagedRecord },
        { "picture 1: BMP header cut short, 3 bytes left", ReadFailure::DamagedPicture },
        { "Input/output error", ReadFailure::ReadError },
        { "something nobody foresaw", ReadFailure::NotAProject },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(classifyReadFailure(c.error), c.expected);
    }
}

} // namespace
} // namespace tarvik
