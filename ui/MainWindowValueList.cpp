/*
 * Shows the measured series and tells two widths of a column apart: the chosen one in
 * m_chosenWidths and the one on screen, which may be wider. Resizes count as chosen unless
 * fitColumns makes them, which m_fitting marks. showSeries fills the model first, since the
 * fitting measures its texts.
 */
#include "ui/MainWindowValueList.h"

#include "ui/DesignScale.h"
#include "ui/FittedText.h"
#include "ui/StopTimeListModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace tarvik {

MainWindowValueList::MainWindowValueList(QTableView& view, double scale)
    : QObject(&view)
    , m_view(view)
    , m_model(new StopTimeListModel(this))
{
    // The header has no columns to size until the model is set.
    m_view.setModel(m_model);
    // Connected before the resizes below, so that the designed widths are noted as chosen.
    connect(m_view.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_fitting && column >= 0 && column < 2)
            m_chosenWidths[static_cast<size_t>(column)] = width;
    });
    const DesignScale s(scale * 120.0);
    m_view.horizontalHeader()->resizeSection(0, s.px(50));
    m_view.horizontalHeader()->resizeSection(1, s.px(140));
}

void MainWindowValueList::showSeries(const StopTimeSeries& series, const NumberLocale& locale)
{
    m_model->showSeries(series, locale);
    fitColumns();
    // The newest value is the one the user is waiting for.
    m_view.scrollToBottom();
}

void MainWindowValueList::fitColumns()
{
    const QFontMetrics metrics(m_view.font());
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margin = 2 * (m_view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_view) + 1) + 2;
    QHeaderView* header = m_view.horizontalHeader();
    m_fitting = true;
    for (int column = 0; column < 2; ++column) {
        const QString widest = m_model->widestText(column);
        // Starting from the chosen width lets a widened column shrink back later. With 140 chosen
        // and a margin of 8, a text 150 wide gives 158, and one 100 wide gives 140 again.
        const int chosen = m_chosenWidths[static_cast<size_t>(column)];
        const bool fits = widest.isEmpty() || textFits(metrics, widest, chosen - margin);
        const int width = fits ? chosen : std::max(chosen, metrics.horizontalAdvance(widest) + margin);
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
    m_fitting = false;
}

} // namespace tarvik
