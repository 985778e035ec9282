#pragma once
// The report pictures dialog: four pictures the user attaches to the test report, each with a
// one-line note and a box saying whether it goes into the report. The left column holds the
// two pictures of the report's first picture page, the right column those of the second.
//
// A click on a picture opens the picture file dialog; a confirmed file is loaded as a
// 640 x 480 picture (loadAnyPicture) and ticks the slot's box. A file that cannot be read is
// reported with its name and leaves the slot as it was.

#include "core/Picture.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvik {

class ReportPicturesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int SlotCount = 4;

    explicit ReportPicturesDialog(QWidget* parent = nullptr);

    // Catalogue texts reach the controls by their names (ui/TextApplier.h): Label7, Label8,
    // Label1-4, CheckBox1-4, the hints of Image1-4 and Button1.

    // The slots, numbered 0 to 3 here (slots 1 to 4 on screen). A null picture is a slot that
    // holds no picture.
    const tarvik::Picture& picture(int slot) const;
    void setPicture(int slot, tarvik::Picture picture);
    QString note(int slot) const;
    void setNote(int slot, const QString& note);
    bool includeInReport(int slot) const;
    void setIncludeInReport(int slot, bool include);

    // "New": every slot loses its picture and its tick; the notes stay.
    void clearPictures();

    // loadAnyPicture of `path` into `slot`, then ticks the slot. On failure the message names
    // the file, and picture, note and tick stay as they were. Returns whether it loaded.
    bool loadPictureFile(int slot, const QString& path);

    // Seams for tests: the file chooser (an empty name means cancelled) and the error message.
    using FileChooser = std::function<QString(QWidget* parent)>;
    using ErrorReporter = std::function<void(QWidget* parent, const QString& message)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // The placeholder a slot shows while it has no picture (270 x 210).
    static QPixmap placeholderPixmap();
    // The picture file dialog's filter: the formats the decoder reads.
    static QString pictureFileFilter();

signals:
    // A slot's picture, note or include flag changed, by the user or through a setter.
    void slotChanged(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        tarvik::Picture picture;
        QLabel* image = nullptr;
        QLabel* noteLabel = nullptr;
        QLineEdit* edit = nullptr;
        QCheckBox* include = nullptr;
    };

    void choosePicture(int slot);
    void showSlotPicture(int slot);

    std::array<Slot, SlotCount> m_slots;
    QPixmap m_shownPlaceholder;
    QLabel* m_page1Label = nullptr;
    QLabel* m_page2Label = nullptr;
    QPushButton* m_okButton = nullptr;
    FileChooser m_chooseFile;
    ErrorReporter m_reportError;
};

} // namespace tarvik
