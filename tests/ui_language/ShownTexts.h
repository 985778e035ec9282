#pragma once
// Every text a window shows a user: its title, the captions and hints of its controls, the tabs,
// the column captions of its lists, the items of its choice boxes and the items of its menus (the
// menu bar's and its context menus). Windows parented to it (dialogs) are not part of it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <vector>

namespace tarvik::test {

struct ShownText {
    QString where; // the control's class and objectName, and what of it
    QString text;
};

namespace detail {

inline QString nameOf(const QObject* object)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(object->metaObject()->className()), object->objectName());
}

inline void addText(std::vector<ShownText>& texts, const QObject* object, const char* what, const QString& text)
{
    if (!text.trimmed().isEmpty())
        texts.push_back({ nameOf(object) + QLatin1Char(' ') + QLatin1String(what), text });
}

inline void addActions(std::vector<ShownText>& texts, const QWidget* widget)
{
    for (const QAction* action : widget->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        addText(texts, action, "text", action->text());
        // A tool tip set of its own; without one the action shows its text without the
        // accelerator and the dots.
        QString plain = action->text();
        plain.remove(QLatin1Char('&')).remove(QLatin1String("..."));
        if (action->toolTip() != plain.trimmed())
            addText(texts, action, "hint", action->toolTip());
    }
}

// A list whose column captions show: a table or a tree with its header.
inline bool hasShownHeader(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return !table->horizontalHeader()->isHidden();
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return !tree->isHeaderHidden();
    return false;
}

inline void addTextsOf(std::vector<ShownText>& texts, const QWidget* widget)
{
    addText(texts, widget, "hint", widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        addText(texts, widget, "text", label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        addText(texts, widget, "text", button->text());
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        addText(texts, widget, "title", group->title());
    else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        addText(texts, widget, "title", menu->title());
        addActions(texts, widget);
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            addText(texts, tabs->widget(i), "tab", tabs->tabText(i));
            addText(texts, tabs->widget(i), "tab hint", tabs->tabToolTip(i));
        }
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            addText(texts, widget, "item", combo->itemText(i));
    } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        addText(texts, widget, "placeholder", field->placeholderText());
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
               view && view->model() && hasShownHeader(view)) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            addText(texts, widget, "column", view->model()->headerData(column, Qt::Horizontal).toString());
    }
}

inline void walk(std::vector<ShownText>& texts, const QObject* object)
{
    for (const QObject* child : object->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget)
            continue;
        // Another window (a dialog parented to this one) is not part of it; its menus are.
        if (widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            continue;
        addTextsOf(texts, widget);
        walk(texts, widget);
    }
}

} // namespace detail

// The texts `window` shows, in the order of its children.
inline std::vector<ShownText> shownTexts(const QWidget& window)
{
    std::vector<ShownText> texts;
    detail::addText(texts, &window, "title", window.windowTitle());
    detail::walk(texts, &window);
    return texts;
}

} // namespace tarvik::test
