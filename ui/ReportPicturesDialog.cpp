/*
 * Shows four picture slots in a grid and holds their state: the picture sits in the Slot, while
 * the note and the flag live only in the line edit and the check box. A click on an image label
 * arrives in eventFilter, passes through choosePicture and loadPictureFile, and ends in the same
 * setters that callers use. Changes are announced through slotChanged, either directly or by way
 * of the controls' own signals. The accessors index with at(), so a slot outside 0 to 3, negative
 * ones included, throws std::out_of_range.
 */
#include "ReportPicturesDialog.h"

#include "project/PictureLoader.h"
#include "ui/TextBindings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvik {

namespace {

// Each picture is shown scaled down into a box of this size, centred.
constexpr int kShownWidth = 240;
constexpr int kShownHeight = 180;

// The pixels are packed RGB, 3 bytes each, so 640 x 480 needs 921600 bytes; a shorter buffer gives
// a null image, which shows as the placeholder. The line length is passed because QImage otherwise
// expects lines padded to 4 bytes. The QImage only borrows the buffer, and copy() keeps the result
// valid after the picture is replaced.
QImage imageOf(const tarvik::Picture& picture)
{
    if (picture.isNull() || picture.rgb.size() < static_cast<size_t>(picture.width) * picture.height * 3)
        return {};
    return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888).copy();
}

// Cancelling yields an empty string, which choosePicture takes as no choice.
QString defaultChooseFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), ReportPicturesDialog::pictureFileFilter());
}

void defaultReportError(QWidget* parent, const QString& message)
{
    QMessageBox::warning(parent, parent ? parent->windowTitle() : QString(), message);
}

} // namespace

ReportPicturesDialog::ReportPicturesDialog(QWidget* parent)
    : QDialog(parent)
    , m_chooseFile(defaultChooseFile)
    , m_reportError(defaultReportError)
{
    setObjectName("imagesform");
    setWindowTitle(QStringLiteral("Images"));

    auto* columns = new QGridLayout;
    m_page1Label = new QLabel(QStringLiteral("Page 1"), this);
    m_page1Label->setObjectName("Label7");
    m_page2Label = new QLabel(QStringLiteral("Page 2"), this);
    m_page2Label->setObjectName("Label8");
    for (QLabel* head : { m_page1Label, m_page2Label }) {
        QFont font = head->font();
        font.setBold(true);
        head->setFont(font);
        head->setAlignment(Qt::AlignCenter);
    }
    TextBindings& texts = TextBindings::of(*this);
    texts.title({ "ImagesWindow", "WindowCaption" });
    texts.caption(m_page1Label, { "ImagesWindow", "Page1Caption" });
    texts.caption(m_page2Label, { "ImagesWindow", "Page2Caption" });
    columns->addWidget(m_page1Label, 0, 0);
    columns->addWidget(m_page2Label, 0, 1);

    // Index 0 is slot 1 on screen, and the object names carry the screen number. Row 0 holds the
    // page heads, so index 1 goes to row 2, column 0, and index 2 to row 1, column 1.
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString number = QString::number(slot + 1);
        Slot& s = m_slots[static_cast<size_t>(slot)];

        auto* panel = new QFrame(this);
        panel->setObjectName("Panel" + number);
        panel->setFrameShape(QFrame::StyledPanel);
        auto* panelLayout = new QVBoxLayout(panel);

        s.image = new QLabel(panel);
        s.image->setObjectName("Image" + number);
        s.image->setFixedSize(kShownWidth, kShownHeight);
        s.image->setAlignment(Qt::AlignCenter);
        s.image->setCursor(Qt::PointingHandCursor);
        s.image->setToolTip(QStringLiteral("Click to Load a Picture"));
        // A QLabel has no clicked signal, so the dialog watches the label's events in eventFilter.
        s.image->installEventFilter(this);
        panelLayout->addWidget(s.image, 0, Qt::AlignHCenter);

        auto* noteRow = new QHBoxLayout;
        s.noteLabel = new QLabel(QStringLiteral("Note:"), panel);
        s.noteLabel->setObjectName("Label" + number);
        s.edit = new QLineEdit(QStringLiteral("Image ") + number, panel);
        s.edit->setObjectName("Edit" + number);
        s.noteLabel->setBuddy(s.edit);
        noteRow->addWidget(s.noteLabel);
        noteRow->addWidget(s.edit, 1);
        panelLayout->addLayout(noteRow);

        s.include = new QCheckBox(QStringLiteral("Include in PDF Report"), panel);
        s.include->setObjectName("CheckBox" + number);
        panelLayout->addWidget(s.include);
        texts.hint(s.image, { "ImagesWindow", "ImagesClickToLoadHint" });
        texts.caption(s.noteLabel, { "ImagesWindow", "NoteCaption" });
        texts.caption(s.include, { "ImagesWindow", "IncludeInReportCaption" });
        // Connected after the edit received its first text, so building the dialog emits no
        // slotChanged. The lambda must copy `slot`, because the loop variable is gone when the
        // signal comes.
        connect(s.edit, &QLineEdit::textChanged, this, [this, slot] { emit slotChanged(slot); });
        connect(s.include, &QCheckBox::toggled, this, [this, slot] { emit slotChanged(slot); });

        // Slots 1 and 2 make the first picture page, 3 and 4 the second.
        columns->addWidget(panel, 1 + slot % 2, slot / 2);
        showSlotPicture(slot);
    }

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName("Button1");
    m_okButton->setDefault(true);
    texts.caption(m_okButton, { "Buttons", "OKButtonCaption" });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Holds the dialog at its size hint: it follows longer or shorter captions, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The reference leads into the slot, so it shows the new picture after the next setPicture.
const tarvik::Picture& ReportPicturesDialog::picture(int slot) const
{
    return m_slots.at(static_cast<size_t>(slot)).picture;
}

// Emits on each call, even when the new picture equals the old one, and only after the slot is
// updated and redrawn, so a listener reads the new state.
void ReportPicturesDialog::setPicture(int slot, tarvik::Picture picture)
{
    m_slots.at(static_cast<size_t>(slot)).picture = std::move(picture);
    showSlotPicture(slot);
    emit slotChanged(slot);
}

QString ReportPicturesDialog::note(int slot) const
{
    return m_slots.at(static_cast<size_t>(slot)).edit->text();
}

// No emit is needed here: setText fires textChanged, which the constructor tied to slotChanged,
// and does so only when the text differs. setIncludeInReport works the same way through toggled.
void ReportPicturesDialog::setNote(int slot, const QString& note)
{
    m_slots.at(static_cast<size_t>(slot)).edit->setText(note);
}

bool ReportPicturesDialog::includeInReport(int slot) const
{
    return m_slots.at(static_cast<size_t>(slot)).include->isChecked();
}

void ReportPicturesDialog::setIncludeInReport(int slot, bool include)
{
    m_slots.at(static_cast<size_t>(slot)).include->setChecked(include);
}

// A slot that was ticked emits slotChanged twice, once for the picture and once for the tick, so a
// listener gets four to eight signals.
void ReportPicturesDialog::clearPictures()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        setPicture(slot, tarvik::Picture {});
        setIncludeInReport(slot, false);
    }
}

bool ReportPicturesDialog::loadPictureFile(int slot, const QString& path)
{
    tarvik::FileResult<tarvik::Picture> loaded = tarvik::loadAnyPicture(path.toStdString());
    if (!loaded) {
        m_reportError(this,
            tr("The picture \"%1\" cannot be read.\n\n%2")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(loaded.error())));
        return false;
    }
    // Picture first, then tick: whoever reacts to the tick already finds the new picture in place.
    setPicture(slot, std::move(loaded.value()));
    setIncludeInReport(slot, true);
    return true;
}

void ReportPicturesDialog::choosePicture(int slot)
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    loadPictureFile(slot, path);
}

// The event type must be tested before the cast, since only mouse events are QMouseEvents.
// Returning true keeps the handled release from the label; other events take the normal way.
bool ReportPicturesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (watched == m_slots[static_cast<size_t>(slot)].image) {
                choosePicture(slot);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both kinds of image keep their proportions within 240 x 180: a 640 x 480 picture fills the box
// exactly, the 270 x 210 placeholder shrinks to 231 x 180.
void ReportPicturesDialog::showSlotPicture(int slot)
{
    Slot& s = m_slots.at(static_cast<size_t>(slot));
    const QImage image = imageOf(s.picture);
    if (image.isNull()) {
        // The four empty slots share one placeholder, drawn once.
        if (m_shownPlaceholder.isNull())
            m_shownPlaceholder
                = placeholderPixmap().scaled(kShownWidth, kShownHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        s.image->setPixmap(m_shownPlaceholder);
        return;
    }
    s.image->setPixmap(
        QPixmap::fromImage(image).scaled(kShownWidth, kShownHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Double semicolons separate the entries, and the first is the one preselected. A new format needs
// its pattern in the combined entry as well as an entry of its own.
QString ReportPicturesDialog::pictureFileFilter()
{
    return tr("Pictures (*.bmp *.jpg *.jpeg *.gif *.ico *.png);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;GIF (*.gif);;"
              "ICO (*.ico);;PNG (*.png);;All files (*)");
}

// Needs a running QGuiApplication, as QPixmap does. The shapes are painted back to front, so their
// order matters.
QPixmap ReportPicturesDialog::placeholderPixmap()
{
    // A camera beside a clicking mouse pointer, drawn so that it is crisp on every screen.
    QPixmap pixmap(270, 210);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(QColor(240, 240, 240));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(QColor(120, 125, 135));
    p.drawRoundedRect(QRectF(30, 70, 150, 100), 12, 12);
    p.drawRect(QRectF(60, 55, 40, 18));
    p.setBrush(QColor(40, 45, 55));
    p.drawEllipse(QPointF(105, 120), 34, 34);
    // The smaller disc has the same centre as the dark one before it, leaving a ring 14 wide.
    p.setBrush(QColor(90, 140, 200));
    p.drawEllipse(QPointF(105, 120), 20, 20);
    p.setBrush(QColor(250, 230, 120));
    p.drawRect(QRectF(150, 80, 18, 10));

    // The outline starts at the pointer's tip, and closeSubpath draws the last edge from (237,
    // 153) back to it.
    QPainterPath arrow;
    arrow.moveTo(195, 110);
    arrow.lineTo(195, 170);
    arrow.lineTo(209, 157);
    arrow.lineTo(220, 182);
    arrow.lineTo(229, 178);
    arrow.lineTo(218, 153);
    arrow.lineTo(237, 153);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    // Three short strokes fan out above the tip at (195, 110) as the click marks.
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(185, 100), QPointF(177, 92));
    p.drawLine(QPointF(195, 96), QPointF(195, 84));
    p.drawLine(QPointF(205, 100), QPointF(213, 92));
    return pixmap;
}

} // namespace tarvik
