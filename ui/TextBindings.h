#pragma once
// Which catalogue text each control of a window shows: a window binds its controls to text ids
// where it builds them, and ui/TextApplier.h puts the loaded texts in after each load. Several
// controls may bind one text; a control may bind its caption and its hint.
//
//   TextBindings& texts = TextBindings::of(*this);
//   texts.title({ "SettingsWindow", "WindowCaption" });
//   texts.caption(okButton, { "Buttons", "OKButtonCaption" });
//
// The bindings are a child object of the window, so they live as long as it does.

#include "language/TextCatalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tarvik {

enum class BoundText {
    Caption,     // label, button or check box text, group box or menu title, action text, the
                 // tab of a tab page
    Hint,        // tool tip of a widget or action
    WindowTitle, // the window's title
    Column,      // a list's column caption
    Item,        // an entry of a combo box (its index in `column`)
};

struct TextBinding {
    QPointer<QObject> control; // the window itself for its title
    TextId id;
    BoundText what = BoundText::Caption;
    int column = -1; // for a column caption
    // For a text with a number or a name in it: makes the shown text from the catalogue's.
    std::function<QString(const QString& text)> compose;
};

class TextBindings : public QObject {
    Q_OBJECT

public:
    // The bindings of `window`, made at its first binding.
    static TextBindings& of(QWidget& window);
    // The bindings of `window`; null when it binds nothing.
    static const TextBindings* find(const QWidget& window);

    void title(TextId id);
    void caption(QObject* control, TextId id);
    // A caption the window composes from the catalogue's text ("SW update at %1").
    void caption(QObject* control, TextId id, std::function<QString(const QString& text)> compose);
    void hint(QObject* control, TextId id);
    void column(QWidget* list, int column, TextId id);
    void item(QWidget* comboBox, int index, TextId id);

    const std::vector<TextBinding>& all() const { return m_bindings; }

private:
    explicit TextBindings(QWidget& window);

    std::vector<TextBinding> m_bindings;
};

} // namespace tarvik
