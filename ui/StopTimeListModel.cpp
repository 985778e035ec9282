/*
 * Feeds a two-column table straight from a series it only points to. showSeries compares the
 * series, its rewrite stamp, its length and the separators with those of the last call, and then
 * does nothing, inserts rows or resets. m_rows is the number of rows announced to the view; it
 * changes only between a begin and an end call, so it may lag behind the series. The extremes are
 * gathered along the way, so widestText needs no scan.
 */
#include "ui/StopTimeListModel.h"

#include "ui/ResultIndicators.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

StopTimeListModel::StopTimeListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_captions { QStringLiteral("#"), QStringLiteral("Stop Time [ms]") }
{
}

void StopTimeListModel::showSeries(const tarvik::StopTimeSeries& series, const tarvik::NumberLocale& locale)
{
    const size_t count = series.count();
    // Rows already listed are still valid only while nothing but appends happened to the same
    // series, written in the same way.
    const bool appendedOnly = &series == m_series && series.rewriteStamp() == m_rewriteStamp && count >= m_rows
        && locale.decimalSeparator == m_locale.decimalSeparator
        && locale.thousandSeparator == m_locale.thousandSeparator;
    if (appendedOnly) {
        if (count == m_rows)
            return;
        // The last row is inclusive: with 3 rows listed and 5 values in the series, rows 3 to 4
        // are inserted. The count is above m_rows here, so count - 1 cannot wrap below zero.
        beginInsertRows({}, static_cast<int>(m_rows), static_cast<int>(count - 1));
        takeExtremes(m_rows);
        m_rows = count;
        endInsertRows();
        return;
    }
    beginResetModel();
    // Must be set before takeExtremes, which reads the values through it.
    m_series = &series;
    m_rewriteStamp = series.rewriteStamp();
    m_locale = locale;
    // Starting from 0 means m_lowest is never positive and m_highest never negative: 120 and 95
    // give 0 and 120.
    m_lowest = 0;
    m_highest = 0;
    takeExtremes(0);
    m_rows = count;
    endResetModel();
}

// Widens the extremes by the values from index `from` on, so an append looks at the new values
// only. Comparisons with NaN are false, which leaves the extremes unchanged.
void StopTimeListModel::takeExtremes(size_t from)
{
    const auto values = m_series->values();
    for (size_t i = from; i < values.size(); ++i) {
        const double ms = values[i];
        m_lowest = ms < m_lowest && ms > -HUGE_VAL ? ms : m_lowest;
        m_highest = ms > m_highest && ms < HUGE_VAL ? ms : m_highest;
    }
}

QString StopTimeListModel::widestText(int column) const
{
    if (m_rows == 0)
        return {};
    const double largest = std::max(-m_lowest, m_highest);
    // The sign is put on the larger magnitude, whichever side it came from: extremes of -12 and
    // 150 give -150, which leaves room for both the sign and the digits.
    const double widest = m_lowest < 0 ? -largest : largest;
    return QString::fromStdString(
        column == 0 ? tarvik::listRowNumberText(m_rows - 1) : tarvik::listStopTimeText(widest, m_locale));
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
    // The table is flat, so a valid parent, which is a cell, has no rows below it.
    return parent.isValid() ? 0 : static_cast<int>(m_rows);
}

int StopTimeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

// The row is checked against the series as well as m_rows, because the series may have become
// shorter since the last showSeries; such a row gives an empty value instead of a read past the
// end.
QVariant StopTimeListModel::data(const QModelIndex& index, int role) const
{
    // A view may paint between a change of the series and the refresh that follows it.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= 2
        || static_cast<size_t>(index.row()) >= m_series->count())
        return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(index.column() == 0 ? tarvik::listRowNumberText(row)
                                                          : tarvik::listStopTimeText(m_series->at(row), m_locale));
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

} // namespace tarvik
