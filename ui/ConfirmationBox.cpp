/*
 * Asks the user through a modal Qt message box, or through an installed function that answers in
 * its place. Both box functions test the shared answerer first; without one they build a box over
 * the given owner or, failing that, the registered window. The scoped object swaps that shared
 * answerer in and out, so nested scopes must end in the reverse order of their creation.
 */
#include "ui/ConfirmationBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tarvik {

namespace {

MessageDlgAnswerer& installedAnswerer()
{
    static MessageDlgAnswerer answerer;
    return answerer;
}

// The QPointer turns null when the window is destroyed, so a later box has no parent instead of a
// dangling one.
QPointer<QWidget>& defaultOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

} // namespace

void setMessageDlgOwner(QWidget* owner)
{
    defaultOwner() = owner;
}

MessageDlgResult askConfirmation(const QString& text, QWidget* owner)
{
    if (installedAnswerer())
        return installedAnswerer()(text);

    QWidget* parent = owner ? owner : defaultOwner().data();
    // A parented box is centred over its parent by Qt; it lives only for this question.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MujMessageDlg"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    // Closing the box by its frame counts as the escape button, that is Cancel.
    return box.clickedButton() == ok ? MessageDlgResult::OK : MessageDlgResult::Cancel;
}

void showWarningBox(const QString& text, QWidget* owner)
{
    if (installedAnswerer()) {
        installedAnswerer()(text);
        return;
    }
    QWidget* parent = owner ? owner : defaultOwner().data();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarvik"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WarningBox"));
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// The previous answerer is moved out before the body overwrites it; the destructor moves it back.
ScopedMessageDlgAnswerer::ScopedMessageDlgAnswerer(MessageDlgAnswerer answerer)
    : m_previous(std::move(installedAnswerer()))
{
    installedAnswerer() = std::move(answerer);
}

ScopedMessageDlgAnswerer::~ScopedMessageDlgAnswerer()
{
    installedAnswerer() = std::move(m_previous);
}

} // namespace tarvik
