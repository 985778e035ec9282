#pragma once
// Dialogs whose default button Enter must not press: typing a value and pressing Enter would
// otherwise close them. Escape closes them as it closes every window the program opens, with
// nothing taken (Cancel).

#include <QKeyEvent>

namespace tarvik {

// Ignores Enter and Return and says so; the dialog hands any other key on.
inline bool ignoreClosingKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->ignore();
        return true;
    default:
        return false;
    }
}

} // namespace tarvik
