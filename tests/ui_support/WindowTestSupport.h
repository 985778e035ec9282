#pragma once
// Helpers for the window tests: files in a test folder, and answers to the confirmation boxes
// and to the modal dialogs a command opens.

#include "ui/ConfirmationBox.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace tarvik::test {

// Records the questions asked and answers them all the same way.
struct Answerer {
    explicit Answerer(MessageDlgResult answer)
        : scoped([this, answer](const QString& text) {
            questions << text;
            return answer;
        })
    {
    }
    QStringList questions;
    ScopedMessageDlgAnswerer scoped;
};

// Where a main window started without a settings file stands: at 100,100, moved left just as far
// as a screen too narrow for it there needs (the offscreen screen is 800 pixels wide, and under
// Wine the host's fonts make the window wider).
inline QPoint firstStartPosition(const QWidget& window)
{
    const QRect screen = window.screen()->availableGeometry();
    return QPoint(std::max(screen.left(), std::min(100, screen.right() + 1 - window.frameGeometry().width())), 100);
}

// A control of a window, found by its designed object name; the test fails on a null one.
template <typename Control> Control* control(const QObject& window, const char* name)
{
    Control* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the next modal dialog once it is up.
inline void whenModal(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        if (QWidget* modal = QApplication::activeModalWidget())
            answer(modal);
        else
            whenModal(answer);
    });
}

// Runs `answer` on the next message box once it is up (another modal window before it, such
// as a file dialog, is left alone), then closes the box with its default button.
inline void answerMessageBox(std::function<void(QMessageBox*)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerMessageBox(answer);
            return;
        }
        answer(box);
        box->accept();
    });
}

// Types `path` into the file dialog that comes up and accepts it; `proposed`, when given,
// receives the file name the dialog proposed.
inline void chooseFile(const QString& path, QString* proposed = nullptr)
{
    whenModal([path, proposed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (proposed) {
            const QStringList selected = dialog->selectedFiles();
            *proposed = selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName();
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

} // namespace tarvik::test
