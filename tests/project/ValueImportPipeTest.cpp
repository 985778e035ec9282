// Values files that come through a pipe: read as they are written, not at an offset.

#include "project/ValueImport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvik {
namespace {

TEST(ValueImportPipeTest, SlowWriterOnAFifoIsWaitedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string fifo = dir.filePath(QStringLiteral("values.fifo")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for writing before the import opens it, so that it cannot see an end too early.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    std::thread writing([writer] {
        for (const char* line : { "100\n", "200\n" }) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_EQ(::write(writer, line, 4), 4);
        }
        ::close(writer);
    });
    std::vector<double> got;
    const FileResult<ImportSummary> read
        = forEachImportedValueInFile(fifo, { ".", "," }, [&](double v) { got.push_back(v); });
    writing.join();
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(got, (std::vector<double> { 100, 200 }));
}

} // namespace
} // namespace tarvik
