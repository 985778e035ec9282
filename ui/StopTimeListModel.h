#pragma once
// The rows of the measured values list: row number and stopping time, read from the
// measurement's own series (no copy). Values appended since the last refresh become inserted
// rows; any other change of the series, or of the number format, resets the list. The texts
// are formatted only for the rows the view asks for, so a refresh stays cheap however long the
// series grows.

#include "core/NumberFormat.h"
#include "core/StopTimeSeries.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>

namespace tarvik {

class StopTimeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StopTimeListModel(QObject* parent = nullptr);

    // Lists `series` (ms), written with `locale`. The series must outlive the model or the next
    // call; the model reads it again at every call and whenever the view asks for a row.
    void showSeries(const tarvik::StopTimeSeries& series, const tarvik::NumberLocale& locale);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The column captions come from the language catalogue.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The longest text the column holds (the last row number; the stopping time of the largest
    // magnitude, signed when any is negative), so the view can make room for every value whole.
    QString widestText(int column) const;

private:
    void takeExtremes(size_t from);

    const tarvik::StopTimeSeries* m_series = nullptr;
    size_t m_rows = 0;
    uint64_t m_rewriteStamp = 0;
    // The extremes of the listed values; NaN and infinities are skipped, since they print short.
    double m_lowest = 0;
    double m_highest = 0;
    tarvik::NumberLocale m_locale;
    QString m_captions[2];
};

} // namespace tarvik
