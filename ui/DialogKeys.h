#pragma once
// Dialogs that only their buttons or close box end: in them Enter and Escape close nothing.

#include <QKeyEvent>

// Ignores Escape, Enter and Return and says so; the dialog hands any other key on.
inline bool ignoreClosingKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->ignore();
        return true;
    default:
        return false;
    }
}
