/*
 * Writes the catalogue's texts into the controls bound to a window. applyTexts goes through the
 * bindings, looks up each text and hands it to applyOne, which chooses the setter by the kind of
 * binding and the control's actual class. A binding that cannot be served does not stop the
 * others; it is described in the returned list.
 */
#include "TextApplier.h"

#include "ui/TextBindings.h"

#include "core/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace tarvik {

namespace {

// The tab widget that shows `page` as one of its tabs, if any.
QTabWidget* owningTabWidget(QWidget* page, int& index)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. `index` is meaningful only when a tab widget is returned.
    QWidget* stack = page->parentWidget();
    if (!stack || !qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    index = tabs->indexOf(page);
    return index >= 0 ? tabs : nullptr;
}

bool setColumnCaption(QWidget* widget, int column, const QString& text)
{
    if (column < 0)
        return false;
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        // The header grows to reach the column: column 3 of a tree with 2 columns makes 4.
        if (column >= tree->columnCount())
            tree->setColumnCount(column + 1);
        tree->headerItem()->setText(column, text);
        return true;
    }
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        if (column >= table->columnCount())
            table->setColumnCount(column + 1);
        // Null for a column whose header has no item yet, such as one just added.
        QTableWidgetItem* item = table->horizontalHeaderItem(column);
        if (item)
            item->setText(text);
        else
            table->setHorizontalHeaderItem(column, new QTableWidgetItem(text)); // owned by the table
        return true;
    }
    // Must follow the tree and table cases, since both are item views too. Here the model owns the
    // columns, so one beyond its count is refused instead of added.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        QAbstractItemModel* model = view->model();
        return model && column < model->columnCount() && model->setHeaderData(column, Qt::Horizontal, text);
    }
    return false;
}

bool setCaption(QWidget* widget, const QString& text)
{
    int tabIndex = -1;
    // Checked before the widget's own class: a group box used as a tab page gets its caption on
    // the tab, not as its title.
    if (QTabWidget* tabs = owningTabWidget(widget, tabIndex)) {
        tabs->setTabText(tabIndex, text);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
        return true;
    }
    return false;
}

bool applyOne(const TextBinding& binding, const QString& text)
{
    QObject* control = binding.control;
    // An action is not a widget, so it has to be handled before the widget cast below. It takes
    // only a hint or a caption.
    if (auto* action = qobject_cast<QAction*>(control)) {
        if (binding.what == BoundText::Hint)
            action->setToolTip(text);
        else if (binding.what == BoundText::Caption)
            action->setText(text);
        else
            return false;
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return false;
    switch (binding.what) {
    case BoundText::WindowTitle:
        widget->setWindowTitle(text);
        return true;
    case BoundText::Hint:
        widget->setToolTip(text);
        return true;
    case BoundText::Column:
        return setColumnCaption(widget, binding.column, text);
    case BoundText::Item:
        // For an item, the binding's column is the index of the combo box entry; an index outside
        // the list is reported as missed.
        if (auto* combo = qobject_cast<QComboBox*>(widget);
            combo && binding.column >= 0 && binding.column < combo->count()) {
            combo->setItemText(binding.column, text);
            return true;
        }
        return false;
    case BoundText::Caption:
        return setCaption(widget, text);
    }
    return false;
}

// Gives a line such as "ChartWindow/RunChartTab -> TabSheet_RunChart (no such text)". The control
// may be gone by now, hence the check for null.
QString describe(const TextBinding& binding, const char* why)
{
    return fromUtf8(binding.id.section) + QLatin1Char('/') + fromUtf8(binding.id.key) + QStringLiteral(" -> ")
        + (binding.control ? binding.control->objectName() : QStringLiteral("(gone)")) + QStringLiteral(" (")
        + QLatin1String(why) + QLatin1Char(')');
}

} // namespace

QStringList applyTexts(QWidget* window, const TextCatalogue& catalogue)
{
    QStringList missed;
    // No window, no bindings or a catalogue that is not loaded gives an empty list, the same
    // result as when every text was applied.
    const TextBindings* bindings = window ? TextBindings::find(*window) : nullptr;
    if (!bindings || !catalogue.isLoaded())
        return missed;
    // The text is checked before the control, so a binding that lacks both is reported as "no such
    // text". A binding with a compose function gets that function's result instead of the plain
    // catalogue text.
    for (const TextBinding& binding : bindings->all()) {
        const std::optional<std::string_view> text = catalogue.text(binding.id);
        if (!text)
            missed << describe(binding, "no such text");
        else if (!binding.control)
            missed << describe(binding, "no control");
        else if (!applyOne(binding, binding.compose ? binding.compose(fromUtf8(*text)) : fromUtf8(*text)))
            missed << describe(binding, "a control of another kind");
    }
    return missed;
}

} // namespace tarvik
