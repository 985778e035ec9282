#include "TextApplier.h"

#include "core/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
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
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        if (column >= tree->columnCount())
            tree->setColumnCount(column + 1);
        tree->headerItem()->setText(column, text);
        return true;
    }
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        if (column >= table->columnCount())
            table->setColumnCount(column + 1);
        QTableWidgetItem* item = table->horizontalHeaderItem(column);
        if (item)
            item->setText(text);
        else
            table->setHorizontalHeaderItem(column, new QTableWidgetItem(text)); // owned by the table
        return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        QAbstractItemModel* model = view->model();
        return model && column < model->columnCount() && model->setHeaderData(column, Qt::Horizontal, text);
    }
    return false;
}

bool setCaption(QWidget* widget, const TextTarget& target, const QString& text)
{
    if (target.column >= 0)
        return setColumnCaption(widget, target.column, text);
    int tabIndex = -1;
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

// Another window parented to this one (a dialog) is not part of it: its controls may bear the
// same names. Menus are windows too, but belong to the window whose menu bar holds them.
bool isOtherWindow(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<QMenu*>(widget);
}

// Breadth-first, so the window's own control is found before any deeper namesake.
template <typename T> T* findInWindow(QWidget* window, const QString& name)
{
    QList<QObject*> level = window->children();
    while (!level.isEmpty()) {
        QList<QObject*> next;
        for (QObject* object : level) {
            if (isOtherWindow(object))
                continue;
            if (auto* found = qobject_cast<T*>(object); found && object->objectName() == name)
                return found;
            next += object->children();
        }
        level = next;
    }
    return nullptr;
}

bool applyOne(QWidget* window, const TextTarget& target, const QString& text)
{
    if (target.control.empty()) {
        if (target.property != TextProperty::Caption)
            return false;
        window->setWindowTitle(text);
        return true;
    }
    const QString name = fromUtf8(target.control);
    if (auto* widget = findInWindow<QWidget>(window, name)) {
        if (target.property == TextProperty::Hint) {
            widget->setToolTip(text);
            return true;
        }
        return setCaption(widget, target, text);
    }
    if (auto* action = findInWindow<QAction>(window, name)) {
        if (target.property == TextProperty::Hint)
            action->setToolTip(text);
        else
            action->setText(text);
        return true;
    }
    return false;
}

} // namespace

QStringList applyTexts(QWidget* window, const TextCatalogue& catalogue)
{
    QStringList missed;
    if (!window || !catalogue.isLoaded())
        return missed;
    const std::string windowName = window->objectName().toStdString();
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& entry = entries[i];
        if (entry.target.kind != TextTargetKind::Control || entry.target.window != windowName)
            continue;
        if (!applyOne(window, entry.target, fromUtf8(catalogue.text(i))))
            missed << fromUtf8(entry.section) + "/" + fromUtf8(entry.key) + " -> "
                    + (entry.target.control.empty() ? QStringLiteral("window title") : fromUtf8(entry.target.control));
    }
    return missed;
}

} // namespace tarvik
