// Writing the test report of 1000 values with four 640 x 480 pictures, from the laid-out
// input to the file on disk. Baselines measured in the same run: copying a file of the same
// size (what cp does) and writing the same number of bytes from memory.

#include "report/TestReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// getenv gives null when TMPDIR is not set; the scratch files then go to /tmp.
std::string scratchPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + name;
}

// A photograph-like picture: smooth shading with a little noise.
tarvik::Picture photo(int seed)
{
    // Seeded with the picture's number, so each picture has the same noise in every run.
    std::mt19937 random(static_cast<unsigned>(seed));
    tarvik::Picture picture = tarvik::Picture::filled(640, 480, 0, 0, 0);
    for (int y = 0; y < 480; ++y) {
        uint8_t* row = picture.row(y);
        for (int x = 0; x < 640; ++x) {
            // The first channel rises from left to right, with noise of 0 to 7 added. The mask
            // keeps the low 8 bits, so sums past 255 wrap: x = 639 gives 254, and with noise 7 the
            // sum 261 is stored as 5.
            row[3 * x] = static_cast<uint8_t>((x * 255 / 640 + random() % 8) & 0xFF);
            row[3 * x + 1] = static_cast<uint8_t>((y * 255 / 480 + random() % 8) & 0xFF);
            // Constant but for the noise, and different for each picture: seeds 0 to 3 give 0, 50,
            // 100 and 150.
            row[3 * x + 2] = static_cast<uint8_t>((seed * 50 + random() % 8) & 0xFF);
        }
    }
    return picture;
}

const tarvik::TestReportInput& reportInput()
{
    static const tarvik::TestReportInput input = [] {
        tarvik::TestReportInput in;
        // A fixed time instead of the clock's, so that the report's input is the same in every
        // run.
        in.now = { 2026, 12, 15, 4, 30 };
        in.companyName = "Strojírny Brno";
        in.userName = "Jana Nováková";
        in.machineId = "Press 4";
        in.safetyDeviceText = "Vertical Light Curtain";
        in.deviceParamsText = "d=14 mm";
        std::mt19937_64 random(42);
        std::normal_distribution<double> time(180.0, 12.0);
        for (int i = 0; i < 1000; ++i)
            in.values.push_back(time(random));
        for (int slot = 0; slot < 4; ++slot)
            in.pictures[static_cast<size_t>(slot)] = { photo(slot), "Image " + std::to_string(slot + 1), true };
        return in;
    }();
    return input;
}

// The size of the report file, for the baselines.
size_t reportSize()
{
    // Lays the report out once in memory and keeps its length; later calls cost next to nothing.
    static const size_t size = [] {
        tarvik::PdfWriter pdf;
        tarvik::writeTestReport(pdf, reportInput());
        return pdf.bytes().size();
    }();
    return size;
}

void BM_WriteTestReport(benchmark::State& state)
{
    const std::string path = scratchPath("tarvik_bench_report.pdf");
    for (auto _ : state) {
        // A new writer for each report, so that every pass starts from an empty document.
        tarvik::PdfWriter pdf;
        tarvik::writeTestReport(pdf, reportInput());
        if (!pdf.saveToFile(path))
            state.SkipWithError("cannot write the report");
    }
    // Asked for after the loop, so that the additional layout for measuring the size is not timed.
    const size_t bytes = reportSize();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// Judged by elapsed time, because waiting for the file system is part of saving.
BENCHMARK(BM_WriteTestReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layout alone, in memory: what the report costs before the disk.
void BM_LayOutTestReport(benchmark::State& state)
{
    for (auto _ : state) {
        tarvik::PdfWriter pdf;
        tarvik::writeTestReport(pdf, reportInput());
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_LayOutTestReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFileOfSameSize(benchmark::State& state)
{
    const std::string source = scratchPath("tarvik_bench_copy_source.bin");
    const std::string target = scratchPath("tarvik_bench_copy_target.bin");
    {
        // The enclosing block closes the stream, and so flushes it, before the first copy reads
        // the file.
        std::ofstream out(source, std::ios::binary);
        const std::string block(reportSize(), 'x');
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    for (auto _ : state) {
        std::error_code error;
        // From the second pass on the target exists, and without overwrite_existing the copy would
        // fail. The error_code form reports failure without throwing.
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            state.SkipWithError("cannot copy");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reportSize()));
}
BENCHMARK(BM_CopyFileOfSameSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteSameBytes(benchmark::State& state)
{
    const std::string target = scratchPath("tarvik_bench_write_target.bin");
    // Prepared before the loop, so that only opening, writing and closing are timed.
    const std::string block(reportSize(), 'x');
    for (auto _ : state) {
        std::FILE* file = std::fopen(target.c_str(), "wb");
        if (!file) {
            state.SkipWithError("cannot write");
            // Leaves before fwrite could be given a null file.
            break;
        }
        std::fwrite(block.data(), 1, block.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reportSize()));
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
