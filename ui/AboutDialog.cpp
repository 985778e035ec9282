#include "ui/AboutDialog.h"

#include "core/QtText.h"
#include "settings/ProgramSettings.h"
#include "ui/DesignScale.h"
#include "ui/DialogKeys.h"
#include "ui/ShellActions.h"
#include "ui/SvgDrawing.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tarvik;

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
QPlainTextEdit* memo(const char* name, QWidget* parent)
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
    return text;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_shell(&desktopShell())
{
    Q_INIT_RESOURCE(about);
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    const DesignScale scale = DesignScale::forWidget(parent);
    setFixedSize(scale.px(578), scale.px(582));

    QFrame* top = panel("Panel3", this);
    scale.place(top, 0, 0, 578, 159);
    auto* logo = new SvgDrawing(QStringLiteral(":/about/logo.svg"), QSize(scale.px(96), scale.px(96)), top);
    logo->setObjectName(QStringLiteral("Image_Logo"));
    logo->move(scale.px(22), scale.px(31));
    auto* heading = new QLabel(QStringLiteral("Tarvik Measuring Device"), top);
    heading->setObjectName(QStringLiteral("Label2"));
    heading->setFont(scale.font(QStringLiteral("MS Sans Serif"), 20, true));
    heading->move(scale.px(138), scale.px(39));
    heading->adjustSize();
    m_link = new QLabel(top);
    m_link->setObjectName(QStringLiteral("Label1"));
    m_link->setFont(scale.font(QStringLiteral("Arial"), 17, true));
    m_link->move(scale.px(138), scale.px(98));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
    setLinkColour(Qt::black);

    QFrame* middle = panel("Panel1", this);
    scale.place(middle, 0, 159, 578, 582 - 159 - 90);
    middle->setEnabled(false);
    m_programText = memo("Memo1", middle);
    scale.place(m_programText, 2, 2, 574, 146);
    m_deviceText = memo("Memo2", middle);
    scale.place(m_deviceText, 2, 582 - 159 - 90 - 2 - 183, 574, 183);

    QFrame* bottom = panel("Panel2", this);
    scale.place(bottom, 0, 582 - 90, 578, 90);
    auto* ok = new QPushButton(QStringLiteral("OK"), bottom);
    ok->setObjectName(QStringLiteral("Button1"));
    scale.place(ok, 230, 30, 92, 30);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Until the settings are read: their defaults.
    setMakerContact(fromUtf8(kDefaultMakerWebAddress), fromUtf8(kDefaultMakerEmail));
}

void AboutDialog::setMakerContact(const QString& webAddress, const QString& email)
{
    m_webAddress = webAddress;
    m_email = email;
    m_link->setText(QStringLiteral("SW update at ") + webAddress);
    m_link->adjustSize();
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

QStringList AboutDialog::deviceLines() const
{
    const QString text = m_deviceText->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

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
    if (!ignoreClosingKey(event))
        QDialog::keyPressEvent(event);
}
