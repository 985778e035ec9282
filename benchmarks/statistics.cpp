// Statistics over a million stopping times, and reading a million-line values file as the
// import and `tarvik-cli stats` do. The baseline reads the same file with strtod and no locale
// checks, which is what awk does for `{s+=$1}`.

#include "core/StopTimeSeries.h"
#include "project/ValueImport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 1'000'000;

std::vector<double> randomStopTimes()
{
    std::mt19937_64 random(42);
    std::normal_distribution<double> time(180.0, 12.0);
    std::vector<double> values(kValues);
    for (double& v : values)
        v = time(random);
    return values;
}

const std::string& valuesFile()
{
    static const std::string path = [] {
        std::string p
            = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/tarvik_bench_values.txt");
        std::ofstream out(p, std::ios::binary);
        char line[64];
        for (double v : randomStopTimes()) {
            std::snprintf(line, sizeof line, "%.1f\n", v);
            out << line;
        }
        return p;
    }();
    return path;
}

void BM_Statistics(benchmark::State& state)
{
    const auto values = randomStopTimes();
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvik::computeStatistics(values));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

// Baseline: mean, sample deviation and maximum in plain doubles, without the rounding after
// each addition that the statistics above do.
void BM_BaselinePlainStatistics(benchmark::State& state)
{
    const auto values = randomStopTimes();
    for (auto _ : state) {
        double sum = 0;
        double maximum = values.front();
        for (double v : values) {
            sum += v;
            maximum = std::max(maximum, v);
        }
        const double mean = sum / static_cast<double>(values.size());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        benchmark::DoNotOptimize(mean + 3 * std::sqrt(squares / static_cast<double>(values.size() - 1)) + maximum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_BaselinePlainStatistics)->Unit(benchmark::kMillisecond);

void BM_ImportFile(benchmark::State& state)
{
    const tarvik::NumberLocale locale { ".", "," };
    for (auto _ : state) {
        tarvik::StopTimeSeries series;
        tarvik::forEachImportedValueInFile(valuesFile(), locale, [&](double v) { series.append(v); });
        benchmark::DoNotOptimize(series.statistics());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond);

// Baseline: the awk-like mean, strtod per line with no check of the whole line.
void BM_BaselineStrtodMean(benchmark::State& state)
{
    for (auto _ : state) {
        std::FILE* f = std::fopen(valuesFile().c_str(), "rb");
        char line[256];
        double sum = 0;
        long n = 0;
        while (std::fgets(line, sizeof line, f)) {
            sum += std::strtod(line, nullptr);
            ++n;
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum / static_cast<double>(n));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_BaselineStrtodMean)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
