// Writing and reading a project of 100,000 stopping times with four 640 x 480 pictures
// (about 4.5 MB). The baselines write and read the same bytes with plain fwrite/fread, so the
// ratio shows what the format's checks, the conversions and the temporary-file rename cost.

#include "project/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace tarvik;

// One project in two forms: the parts that the format's functions take, and in bytes the same
// project serialized, which the baselines move as it is. The file benchmarks share the one path.
struct Fixture {
    std::vector<double> values;
    ProjectRecord record;
    std::array<Picture, 4> pictures;
    std::vector<uint8_t> bytes;
    std::string path;
};

// Built once, by the first benchmark that asks, and before that benchmark's timed loop. The fixed
// seed makes the project the same in every run.
const Fixture& fixture()
{
    static const Fixture f = [] {
        Fixture f;
        std::mt19937_64 random(7);
        std::normal_distribution<double> time(180.0, 12.0);
        f.values.resize(100'000);
        for (double& v : f.values)
            v = time(random);
        ProjectRecordFields fields;
        fields.serialNumber = "123456";
        fields.safetyDeviceText = "Vertical Light Curtain";
        fields.deviceParamsText = "d=14 mm";
        fields.d = 14;
        fields.height = -1;
        f.record.store(fields);
        // Each picture has 640 * 480 * 3 = 921,600 samples, so the four make 3,686,400 bytes, the
        // larger part of the file. Random samples leave no flat areas.
        for (auto& picture : f.pictures) {
            picture = Picture::filled(640, 480, 0, 0, 0);
            for (uint8_t& sample : picture.rgb)
                sample = static_cast<uint8_t>(random());
        }
        f.bytes
            = serializeProject(f.values, f.record, { &f.pictures[0], &f.pictures[1], &f.pictures[2], &f.pictures[3] });
        f.path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/tarvik_bench_project.tPRJ");
        return f;
    }();
    return f;
}

void BM_WriteProjectFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        auto written = writeProjectFile(
            f.path, f.values, f.record, { &f.pictures[0], &f.pictures[1], &f.pictures[2], &f.pictures[3] });
        if (!written)
            state.SkipWithError(written.error().c_str());
    }
    // The throughput counts the size of the finished project, the same number as in the baselines,
    // so the rates can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_WriteBaselineFwrite(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        // Opening with wb empties the file each time. Nothing here forces the data to disk, so
        // this is the cost of handing the bytes to the system.
        std::FILE* file = std::fopen(f.path.c_str(), "wb");
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

// The same bytes made durable the way a careful save does: temporary file, fsync, rename.
void BM_WriteBaselineFsyncRename(benchmark::State& state)
{
    const Fixture& f = fixture();
    // Beside the target, so that both names are in one directory and the rename stays within one
    // file system.
    const std::string temporary = f.path + ".tmp";
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), file);
        // fflush first passes stdio's buffer to the kernel; fsync can only make durable what the
        // kernel already has.
        std::fflush(file);
        ::fsync(fileno(file));
        std::fclose(file);
        // Comes last: until here the final name still refers to the previous complete file, and
        // the rename replaces it in one step.
        std::rename(temporary.c_str(), f.path.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_ReadProjectFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    // Written here so that reading does not depend on a write benchmark having run before, for
    // example when a filter selects this one alone. It also means that the file was written just
    // before it is read.
    std::FILE* file = std::fopen(f.path.c_str(), "wb");
    std::fwrite(f.bytes.data(), 1, f.bytes.size(), file);
    std::fclose(file);
    for (auto _ : state) {
        auto project = readProjectFile(f.path);
        if (!project)
            state.SkipWithError(project.error().c_str());
        benchmark::DoNotOptimize(project);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_ReadBaselineFread(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::FILE* out = std::fopen(f.path.c_str(), "wb");
    std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
    std::fclose(out);
    for (auto _ : state) {
        std::FILE* file = std::fopen(f.path.c_str(), "rb");
        // Allocated and zeroed inside the loop, so the baseline also pays for a new buffer at each
        // read.
        std::vector<uint8_t> bytes(f.bytes.size());
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

// Parsing alone, without the file system: the reader's own cost.
void BM_ParseProject(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        auto project = parseProject(f.bytes);
        benchmark::DoNotOptimize(project);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_SerializeProject(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        // The result is built and released in each pass, so its memory management is part of the
        // figure.
        auto bytes
            = serializeProject(f.values, f.record, { &f.pictures[0], &f.pictures[1], &f.pictures[2], &f.pictures[3] });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

} // namespace

BENCHMARK(BM_WriteBaselineFwrite)->Unit(benchmark::kMillisecond);
// Waiting for the disk shows in the elapsed time, but hardly in the CPU time beside it.
BENCHMARK(BM_WriteBaselineFsyncRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBaselineFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
