#pragma once
// The rows of the measured values list: row number and stopping time, as texts formatted when
// the list is rebuilt. Rebuilding replaces all rows in one reset, so a refresh after every
// value stays cheap however long the series grows.

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class StopTimeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString number;
        QString stopTime;
    };

    explicit StopTimeListModel(QObject* parent = nullptr);

    void setRows(std::vector<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The column captions come from the language catalogue.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Row> m_rows;
    QString m_captions[2];
};
