#include "ui/StopTimeListModel.h"

#include "ui/ResultIndicators.h"

#include <algorithm>
#include <cmath>

StopTimeListModel::StopTimeListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_captions { QStringLiteral("#"), QStringLiteral("Stop Time [ms]") }
{
}

void StopTimeListModel::setRows(std::vector<double> stopTimes, const tarvik::NumberLocale& locale)
{
    beginResetModel();
    m_stopTimes = std::move(stopTimes);
    m_locale = locale;
    // The extremes decide the widest text; comparisons skip NaN, and infinities print short.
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

QString StopTimeListModel::widestText(int column) const
{
    if (m_stopTimes.empty())
        return {};
    return QString::fromStdString(column == 0 ? tarvik::listRowNumberText(m_stopTimes.size() - 1)
                                              : tarvik::listStopTimeText(m_widestStopTime, m_locale));
}

bool StopTimeListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section > 1
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_captions[section] = value.toString();
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

int StopTimeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_stopTimes.size());
}

int StopTimeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StopTimeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= 2)
        return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(index.column() == 0 ? tarvik::listRowNumberText(row)
                                                          : tarvik::listStopTimeText(m_stopTimes[row], m_locale));
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant StopTimeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > 1)
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags StopTimeListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
