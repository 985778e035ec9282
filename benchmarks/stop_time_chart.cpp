// The stop-time chart's costs: one redraw of each view at the window's size for 10^6 values
// against 10^3 values (the geometry made once, as the window keeps it between redraws), and
// making the geometry again after a change of the series. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "core/Measurement.h"
#include "core/StopTimeChart.h"
#include "ui/StopTimeChartView.h"
#include "ui/StopTimeChartWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace tarvik;

namespace {

std::vector<double> stopTimes(size_t count)
{
    std::mt19937 generator(3);
    std::normal_distribution<double> stopTime(150.0, 4.0);
    std::vector<double> values(count);
    for (double& v : values)
        v = stopTime(generator);
    values[count / 2] = 400; // one outlier, kept visible by the min/max columns
    return values;
}

void redraw(benchmark::State& state, StopTimeChartView::Kind kind)
{
    tarvik::Measurement measurement;
    measurement.replaceValues(stopTimes(static_cast<size_t>(state.range(0))));
    StopTimeChartWindow window;
    window.setMeasurement(&measurement);
    StopTimeChartView& view = kind == StopTimeChartView::Kind::RunChart ? window.runChart() : window.histogram();
    // The window's default size at 96 dpi.
    QImage image(880, 540, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        view.render(painter, image.size(), 96); // the geometry, made on the first paint
    }
    for (auto _ : state) {
        QPainter painter(&image);
        view.render(painter, image.size(), 96);
    }
    window.setMeasurement(nullptr);
}

void RunChartRedraw(benchmark::State& state)
{
    redraw(state, StopTimeChartView::Kind::RunChart);
}

void HistogramRedraw(benchmark::State& state)
{
    redraw(state, StopTimeChartView::Kind::Histogram);
}

// What a change of the series costs before the next redraw: both charts' geometry.
void GeometryAfterAChange(benchmark::State& state)
{
    const std::vector<double> values = stopTimes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvik::runChartOf(values));
        benchmark::DoNotOptimize(tarvik::histogramOf(values));
    }
}

} // namespace

BENCHMARK(RunChartRedraw)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramRedraw)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeometryAfterAChange)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
