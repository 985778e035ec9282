/*
 * Delivers events through QApplication::notify inside one handler for std::bad_alloc and keeps the
 * message for it in a function-local static.
 */
#include "ui/GuardedApplication.h"

#include <QMessageBox>

#include <new>

namespace tarvik {

namespace {

QString& outOfMemoryText()
{
    static QString text = QStringLiteral("There is not enough memory for this file.");
    return text;
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        QMessageBox::critical(activeWindow(), applicationName(), outOfMemoryText());
        return false;
    }
}

void GuardedApplication::setOutOfMemoryText(const QString& text)
{
    // An empty text leaves the message already set, so the box always has something to say.
    if (!text.isEmpty())
        outOfMemoryText() = text;
}

} // namespace tarvik
