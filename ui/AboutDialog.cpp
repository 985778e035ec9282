/*
 * Builds a fixed-size window of three stacked panels: the logo with a heading and a link, two
 * read-only text areas, and the OK button. The contact texts start from defaults and can be
 * replaced later, as can the device's lines, which start empty. The link is a plain label, so the
 * dialog watches its events as a filter, recolours it under the pointer and passes a left click to
 * the shell opener. For a modal showing, the main window is remembered only while exec() runs, so
 * that the dialog can be centred again once shown.
 */
#include "ui/AboutDialog.h"

#include "core/QtText.h"
#include "settings/ProgramSettings.h"
#include "ui/DesignScale.h"
#include "ui/DialogKeys.h"
#include "ui/ShellActions.h"
#include "ui/SvgDrawing.h"
#include "ui/TextBindings.h"
#include "ui/UiFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

// Q_INIT_RESOURCE declares the initialiser in the namespace it is used in: it must be global.
static void initAboutResources()
{
    // Resources linked in from a static library are not registered unless this is called, and it
    // must happen before the logo's ":/about/" path is used.
    Q_INIT_RESOURCE(about);
}

namespace tarvik {

namespace {

QFrame* panel(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// A read-only silver text area that takes no focus and no scrolling from the user; it keeps its
// black text inside the disabled panel.
QPlainTextEdit* memo(const char* name, QWidget* parent, int lines)
{
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette palette = text->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, QColor(192, 192, 192));
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    text->setPalette(palette);
    // `lines` lines of about 64 characters, the frame and the document's margin around them.
    const QFontMetrics metrics(text->font());
    // The frame and margin count on both sides. With a frame of 1, a margin of 4 and a line
    // spacing of 15, seven lines need 7 * 15 + 2 * 5 = 115 pixels.
    const int around = 2 * (text->frameWidth() + qCeil(text->document()->documentMargin()));
    text->setFixedHeight(lines * metrics.lineSpacing() + around);
    text->setMinimumWidth(64 * metrics.averageCharWidth() + around);
    return text;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_shell(&desktopShell())
{
    ::initAboutResources();
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    // The dialog hint gives a thin, non-resizable border on Windows; the cleared flag removes the
    // "?" button from the title bar.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    // The pictures keep their designed size, scaled to the screen; the texts take their room.
    const DesignScale scale = DesignScale::forWidget(parent);
    QFrame* top = panel("Panel3", this);
    auto* logo = new SvgDrawing(QStringLiteral(":/about/logo.svg"), QSize(scale.px(96), scale.px(96)), top);
    logo->setObjectName(QStringLiteral("Image_Logo"));
    auto* heading = new QLabel(QStringLiteral("Tarvik Measuring Device"), top);
    heading->setObjectName(QStringLiteral("Label2"));
    heading->setFont(uiFont(1.45, true));
    m_link = new QLabel(top);
    m_link->setObjectName(QStringLiteral("Label1"));
    m_link->setFont(uiFont(1.2, true));
    m_link->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the pointer's events are caught in eventFilter().
    m_link->installEventFilter(this);
    setLinkColour(Qt::black);
    auto* titles = new QVBoxLayout;
    titles->addStretch(1);
    titles->addWidget(heading);
    titles->addStretch(2);
    titles->addWidget(m_link);
    titles->addStretch(1);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(scale.px(22), scale.px(22), scale.px(22), scale.px(22));
    topLayout->setSpacing(scale.px(20));
    topLayout->addWidget(logo);
    topLayout->addLayout(titles, 1);

    QFrame* middle = panel("Panel1", this);
    // Disabling the panel disables both text areas in it as well, so the mouse cannot select their
    // text.
    middle->setEnabled(false);
    // Room for the program's lines and for the device's, as the designed window had.
    m_programText = memo("Memo1", middle, 7);
    m_deviceText = memo("Memo2", middle, 9);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(2, 2, 2, 2);
    middleLayout->setSpacing(0);
    middleLayout->addWidget(m_programText);
    middleLayout->addWidget(m_deviceText, 1);

    QFrame* bottom = panel("Panel2", this);
    auto* ok = new QPushButton(QStringLiteral("OK"), bottom);
    ok->setObjectName(QStringLiteral("Button1"));
    // Otherwise QDialog would make this its default button and Enter would press it.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    TextBindings& texts = TextBindings::of(*this);
    texts.title({ "AboutWindow", "WindowCaption" });
    texts.caption(heading, { "AboutWindow", "Heading" });
    // The pattern is kept so that setMakerContact() can fill in a new address later, while this
    // function fills a new pattern with the current address. Either may change without the other.
    texts.caption(m_link, { "AboutWindow", "UpdateLinkText" }, [this](const QString& pattern) {
        m_linkPattern = pattern;
        return pattern.arg(m_webAddress);
    });
    texts.caption(ok, { "Buttons", "OKButtonCaption" });
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, scale.px(28), 0, scale.px(28));
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(ok);
    bottomLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(middle, 1);
    layout->addWidget(bottom);
    // The window follows its layout's size hint, so it resizes itself when a longer address or
    // caption needs more room, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Until the settings are read: their defaults.
    setMakerContact(fromUtf8(kDefaultMakerWebAddress), fromUtf8(kDefaultMakerEmail));
}

// Needs the link label and the program's text area, so the constructor calls it only at its end.
// It can be called again at any time: the link and the whole program text are rebuilt, not
// appended to.
void AboutDialog::setMakerContact(const QString& webAddress, const QString& email)
{
    m_webAddress = webAddress;
    m_email = email;
    m_link->setText(m_linkPattern.arg(webAddress));
    m_programText->setPlainText(QStringList {
        QStringLiteral("This software is a part of Tarvik measurement device."),
        QString(),
        QStringLiteral("Ver 5.01 Build 190710"),
        QString(),
        QStringLiteral("contact:"),
        QString(),
        QStringLiteral("     email: ") + email,
    }
                                    .join(QLatin1Char('\n')));
}

void AboutDialog::setDeviceLines(const QStringList& lines)
{
    m_deviceText->setPlainText(lines.join(QLatin1Char('\n')));
}

// The reverse of setDeviceLines(). The empty case is separate because split() on an empty string
// gives one empty line, not an empty list.
QStringList AboutDialog::deviceLines() const
{
    const QString text = m_deviceText->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Works on frame rectangles, title bar included. A main window at left 100 and 800 wide with a
// dialog 301 wide gives 100 + 499 / 2 = 349. A dialog wider than the main window sticks out on
// both sides: 300 - 401 = -101 gives an offset of -50.
void AboutDialog::centreOver(const QWidget& mainWindow)
{
    const QRect main = mainWindow.frameGeometry();
    const QRect about = frameGeometry();
    // Integer halves rounded toward zero, as C++ division does.
    move(main.left() + (main.width() - about.width()) / 2, main.top() + (main.height() - about.height()) / 2);
}

int AboutDialog::showCentredOver(const QWidget& mainWindow)
{
    centreOver(mainWindow);
    // Set for showEvent(), which runs inside exec(). It is cleared afterwards so that a later
    // plain show neither moves the dialog nor uses a pointer to a window that may be gone.
    m_centreOver = &mainWindow;
    const int result = exec();
    m_centreOver = nullptr;
    return result;
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window frame is known only once the window is shown: centre again with it.
    if (m_centreOver)
        centreOver(*m_centreOver);
}

// Only the address is kept, so the opener must outlive the dialog or be replaced before it goes.
void AboutDialog::setShellOpener(ShellOpener& shell)
{
    m_shell = &shell;
}

void AboutDialog::setLinkColour(const QColor& colour)
{
    QPalette palette = m_link->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_link->setPalette(palette);
}

void AboutDialog::highlightLink()
{
    setLinkColour(QColor(0, 0, 255));
}

void AboutDialog::unhighlightLink()
{
    setLinkColour(Qt::black);
}

void AboutDialog::openLink()
{
    openWebAddress(*m_shell, m_webAddress); // anything but http or https is left unopened
}

// The filter only observes: what it returns comes from QDialog, so the label still gets its
// events. It acts on the release of the left button, and other buttons do nothing.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link) {
        switch (event->type()) {
        case QEvent::Enter:
            highlightLink();
            break;
        case QEvent::Leave:
            unhighlightLink();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                openLink();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // A key that ignoreClosingKey() reports as handled stops here. The rest go to QDialog, whose
    // own handler closes the window on Escape.
    if (!ignoreClosingKey(event))
        QDialog::keyPressEvent(event);
}

} // namespace tarvik
