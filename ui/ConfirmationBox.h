#pragma once
// The program's confirmation box: title "Confirm", a question mark, the text, "OK" (default)
// and "Cancel" (also Escape and the close button), modal and centred over the main window.
// The title and the button captions are fixed, not language texts.

#include <QString>

#include <functional>

class QWidget;

namespace tarvik {

enum class MessageDlgResult { OK, Cancel };

// Shows the box over `owner` (the registered main window when null) and returns the choice.
MessageDlgResult askConfirmation(const QString& text, QWidget* owner = nullptr);

// A warning with a warning icon and one "OK" button (also Escape), titled with the program's
// name, modal over `owner` (the registered main window when null).
void showWarningBox(const QString& text, QWidget* owner = nullptr);

// The window the box is centred over when the caller names none.
void setMessageDlgOwner(QWidget* owner);

// A replacement for the boxes, so that tests can answer them. While one is installed no box is
// shown: it receives the text and its answer is returned (a warning's answer is not used).
using MessageDlgAnswerer = std::function<MessageDlgResult(const QString& text)>;

// Installs `answerer` for the lifetime of this object and restores the previous one after.
class ScopedMessageDlgAnswerer {
public:
    explicit ScopedMessageDlgAnswerer(MessageDlgAnswerer answerer);
    ~ScopedMessageDlgAnswerer();
    ScopedMessageDlgAnswerer(const ScopedMessageDlgAnswerer&) = delete;
    ScopedMessageDlgAnswerer& operator=(const ScopedMessageDlgAnswerer&) = delete;

private:
    MessageDlgAnswerer m_previous;
};

} // namespace tarvik
