#pragma once
// The rows of the measured values list: row number and stopping time. Rebuilding replaces all
// rows in one reset with a copy of the series; the texts are formatted only for the rows the
// view asks for, so a refresh stays cheap however long the series grows.

#include "core/NumberFormat.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class StopTimeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StopTimeListModel(QObject* parent = nullptr);

    // The stopping times (ms) to list, written with `locale`.
    void setRows(std::vector<double> stopTimes, const tarvik::NumberLocale& locale);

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
    std::vector<double> m_stopTimes;
    double m_widestStopTime = 0;
    tarvik::NumberLocale m_locale;
    QString m_captions[2];
};
