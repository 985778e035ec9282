// The measured values list's model while values arrive one at a time, as the main window's
// refreshList drives it after every value: hand the model the values, then ask for the widest
// texts of both columns. The baseline is the earlier model, kept below as it was: it took a
// copy of the whole series and reset the list at every value. The model is measured without a
// view, so the numbers are the model's own.

#include "core/StopTimeSeries.h"
#include "ui/ResultIndicators.h"
#include "ui/StopTimeListModel.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tarvik;

namespace {

constexpr int64_t kValues = 1'000'000;

// The earlier model: a copy of the series and a reset per refresh.
class CopyingStopTimeListModel : public QAbstractTableModel {
public:
    void setRows(std::vector<double> stopTimes, const tarvik::NumberLocale& locale)
    {
        beginResetModel();
        m_stopTimes = std::move(stopTimes);
        m_locale = locale;
        double lowest = 0;
        double highest = 0;
        for (const double ms : m_stopTimes) {
            lowest = ms < lowest && ms > -HUGE_VAL ? ms : lowest;
            highest = ms > highest && ms < HUGE_VAL ? ms : highest;
        }
        const double largest = std::max(-lowest, highest);
        const bool negative = lowest < 0;
        m_widestStopTime = negative ? -largest : largest;
        endResetModel();
    }

    QString widestText(int column) const
    {
        if (m_stopTimes.empty())
            return {};
        return QString::fromStdString(column == 0 ? tarvik::listRowNumberText(m_stopTimes.size() - 1)
                                                  : tarvik::listStopTimeText(m_widestStopTime, m_locale));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_stopTimes.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
            return {};
        const auto row = static_cast<size_t>(index.row());
        return QString::fromStdString(index.column() == 0 ? tarvik::listRowNumberText(row)
                                                          : tarvik::listStopTimeText(m_stopTimes[row], m_locale));
    }

private:
    std::vector<double> m_stopTimes;
    double m_widestStopTime = 0;
    tarvik::NumberLocale m_locale;
};

double stopTime(int64_t i)
{
    return 100.0 + static_cast<double>(i % 37);
}

void AppendOneByOneCopyingModel(benchmark::State& state)
{
    const tarvik::NumberLocale locale;
    for (auto _ : state) {
        tarvik::StopTimeSeries series;
        CopyingStopTimeListModel model;
        for (int64_t i = 0; i < state.range(0); ++i) {
            series.append(stopTime(i));
            const auto values = series.values();
            model.setRows(std::vector<double>(values.begin(), values.end()), locale);
            benchmark::DoNotOptimize(model.widestText(0));
            benchmark::DoNotOptimize(model.widestText(1));
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The earlier model's time grows with the square of the count: 10^6 values take more than 19
// minutes, so it runs at 10^4 and 10^5, beside the inserting model at the same counts.
BENCHMARK(AppendOneByOneCopyingModel)->Arg(kValues / 100)->Arg(kValues / 10)->Unit(benchmark::kSecond);

void AppendOneByOneInsertingModel(benchmark::State& state)
{
    const tarvik::NumberLocale locale;
    for (auto _ : state) {
        tarvik::StopTimeSeries series;
        StopTimeListModel model;
        for (int64_t i = 0; i < state.range(0); ++i) {
            series.append(stopTime(i));
            model.showSeries(series, locale);
            benchmark::DoNotOptimize(model.widestText(0));
            benchmark::DoNotOptimize(model.widestText(1));
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppendOneByOneInsertingModel)->Arg(kValues / 100)->Arg(kValues / 10)->Arg(kValues)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
