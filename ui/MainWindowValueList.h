#pragma once
// The main window's list of measured values (objectName "LW_data"): its rows from the
// measurement's series, the column widths the user chose (which the settings file keeps), and a
// column widened while a value or row number would be cut. A child of the list it serves.

#include <QObject>

#include <array>

class QTableView;

namespace tarvik {

class StopTimeListModel;
class StopTimeSeries;
struct NumberLocale;

class MainWindowValueList final : public QObject {
public:
    // Serves `view`, which owns it; the columns start at their designed widths, scaled by
    // `scale` (screen dots per inch / 120).
    MainWindowValueList(QTableView& view, double scale);

    // Lists `series`, which must outlive the next call, and scrolls to the newest value.
    void showSeries(const StopTimeSeries& series, const NumberLocale& locale);

    // The widths the user chose or the settings file gave, in screen pixels.
    const std::array<int, 2>& chosenColumnWidths() const { return m_chosenWidths; }

private:
    // Widens a column that is too narrow for its longest text; the chosen width is kept.
    void fitColumns();

    QTableView& m_view;
    StopTimeListModel* m_model;
    std::array<int, 2> m_chosenWidths {};
    bool m_fitting = false;
};

} // namespace tarvik
