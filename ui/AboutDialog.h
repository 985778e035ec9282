#pragma once
// The about window: program identity, the maker's contact data, the software-update link and
// the data of the connected device. Shown modally, centred over the main window each time.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace tarvik {

class ShellOpener;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // The maker's web address (shown in the link and opened by it; http or https only) and
    // contact e-mail address, from the settings.
    void setMakerContact(const QString& webAddress, const QString& email);
    QString webAddress() const { return m_webAddress; }
    QString email() const { return m_email; }

    // The device data lines, written each time the device has been initialised; empty until then.
    void setDeviceLines(const QStringList& lines);
    QStringList deviceLines() const;

    // Moves the window to the centre of `mainWindow` (outer sizes of both windows).
    void centreOver(const QWidget& mainWindow);
    // centreOver, then shows the window modally; returns the dialog's result.
    int showCentredOver(const QWidget& mainWindow);

    // Where the link goes through; the desktop unless a test says otherwise.
    void setShellOpener(tarvik::ShellOpener& shell);

    // The link: blue while the mouse is over it, black otherwise; a click opens the web address.
    void highlightLink();
    void unhighlightLink();
    void openLink();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setLinkColour(const QColor& colour);

    QString m_webAddress;
    QString m_linkPattern = QStringLiteral("SW update at %1"); // the catalogue's, %1 the web address
    QString m_email;
    tarvik::ShellOpener* m_shell = nullptr;
    const QWidget* m_centreOver = nullptr;   // while shown by showCentredOver
    QLabel* m_link = nullptr;                // Label1
    QPlainTextEdit* m_programText = nullptr; // Memo1
    QPlainTextEdit* m_deviceText = nullptr;  // Memo2
};

} // namespace tarvik
