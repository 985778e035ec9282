#pragma once
// The program's QApplication. An action that runs out of memory (a file or a series too large
// for this computer) ends with a message instead of ending the program: std::bad_alloc is
// caught where the event that started the action is delivered. What the action had changed
// before stays as it was; every reader applies its result only when it is complete.

#include <QApplication>
#include <QString>

namespace tarvik {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The message shown, in the user's language (set when the texts are loaded).
    static void setOutOfMemoryText(const QString& text);
};

} // namespace tarvik
