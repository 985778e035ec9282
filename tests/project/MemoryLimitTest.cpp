// Running out of memory while reading: this program's operator new refuses large blocks, as a
// computer with little memory would, so the history's handling of std::bad_alloc is tested
// without exhausting the machine. Its own executable: the limit must not reach other tests.

#include "project/MachineHistory.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Allocations larger than this fail while it is not 0.
size_t g_largestAllocation = 0;

} // namespace

void* operator new(size_t size)
{
    if (g_largestAllocation != 0 && size > g_largestAllocation)
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace tarvik {
namespace {

class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(size_t bytes) { g_largestAllocation = bytes; }
    ~ScopedAllocationLimit() { g_largestAllocation = 0; }
};

TEST(MemoryLimit, TheHistoryListsAFileTooLargeForMemoryAndGoesOn)
{
    QTemporaryDir dir;
    ProjectRecord small;
    ProjectRecordFields fields;
    fields.machineId = "Press 1";
    small.store(fields);
    ASSERT_TRUE(writeProjectFile(dir.filePath("small.tPRJ").toStdString(), std::vector<double>(12, 100), small, {}));
    fields.machineId = "Press 2";
    ProjectRecord large;
    large.store(fields);
    ASSERT_TRUE(
        writeProjectFile(dir.filePath("large.tPRJ").toStdString(), std::vector<double>(200'000, 100), large, {}));

    FileResult<HistoryScan> scan = FileResult<HistoryScan>::failure("not run");
    {
        const ScopedAllocationLimit limit(1 << 20);
        scan = scanMachineHistory(dir.path().toStdString(), {});
    }
    ASSERT_TRUE(scan) << scan.error();
    ASSERT_EQ(scan.value().unreadable.size(), 1u);
    EXPECT_NE(scan.value().unreadable[0].file.find("large.tPRJ"), std::string::npos);
    EXPECT_EQ(scan.value().unreadable[0].reason, "not enough memory to read it");
    ASSERT_EQ(scan.value().machines.size(), 1u);
    EXPECT_EQ(scan.value().machines[0].machineId, "Press 1");
}

} // namespace
} // namespace tarvik
