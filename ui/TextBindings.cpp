/*
 * Records which catalogue text each control of a window shows, as a list held by a child object of
 * the window. `of` finds that child or makes it, the binding calls append to its list, and `find`
 * only looks. No control's text changes here.
 */
#include "TextBindings.h"

#include <QWidget>

namespace tarvik {

namespace {

const QString kName = QStringLiteral("TextBindings");

} // namespace

TextBindings::TextBindings(QWidget& window)
    : QObject(&window)
{
    setObjectName(kName);
}

TextBindings& TextBindings::of(QWidget& window)
{
    // Direct children only: a deeper search could return the bindings of another window nested
    // inside this one.
    if (auto* found = window.findChild<TextBindings*>(kName, Qt::FindDirectChildrenOnly))
        return *found;
    return *new TextBindings(window); // owned by the window
}

const TextBindings* TextBindings::find(const QWidget& window)
{
    return window.findChild<TextBindings*>(kName, Qt::FindDirectChildrenOnly);
}

void TextBindings::title(TextId id)
{
    m_bindings.push_back({ parent(), id, BoundText::WindowTitle, -1, {} });
}

void TextBindings::caption(QObject* control, TextId id)
{
    m_bindings.push_back({ control, id, BoundText::Caption, -1, {} });
}

void TextBindings::caption(QObject* control, TextId id, std::function<QString(const QString& text)> compose)
{
    m_bindings.push_back({ control, id, BoundText::Caption, -1, std::move(compose) });
}

void TextBindings::hint(QObject* control, TextId id)
{
    m_bindings.push_back({ control, id, BoundText::Hint, -1, {} });
}

void TextBindings::column(QWidget* list, int column, TextId id)
{
    m_bindings.push_back({ list, id, BoundText::Column, column, {} });
}

void TextBindings::item(QWidget* comboBox, int index, TextId id)
{
    // The entry's index travels in the `column` field.
    m_bindings.push_back({ comboBox, id, BoundText::Item, index, {} });
}

} // namespace tarvik
