// The report pictures dialog: its controls, loading a picture, a file that cannot be read, Cancel.

#include "ui/ReportPicturesDialog.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;

// Drives the dialog through its public calls and through child widgets found by object name. Each
// test builds its own form, so no state passes between them and their order does not matter.
// Replacing the error reporter and the file chooser lets failure and cancelling run without a
// user.
class TestImages : public QObject {
    Q_OBJECT

private slots:
    void controlsAndDefaults()
    {
        ReportPicturesDialog form;
        QCOMPARE(form.objectName(), QString("imagesform"));
        // Slots count from 0 but widget names and default notes count from 1: slot 0 is Image1,
        // CheckBox1 and "Image 1".
        for (int slot = 0; slot < 4; ++slot) {
            const QString n = QString::number(slot + 1);
            QVERIFY(form.findChild<QLabel*>("Image" + n));
            QVERIFY(form.findChild<QCheckBox*>("CheckBox" + n));
            QCOMPARE(form.note(slot), "Image " + n);
            QVERIFY(!form.includeInReport(slot));
            QVERIFY(form.picture(slot).isNull());
        }
    }

    void loadingTicksTheBoxAndABadFileChangesNothing()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath("wide.png");
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(good));
        QString reported;
        ReportPicturesDialog form;
        form.setErrorReporter([&reported](QWidget*, const QString& message) { reported = message; });
        QVERIFY(form.loadPictureFile(1, good));
        QVERIFY(form.includeInReport(1));
        // 1600x1200 scaled by 0.4 gives 640x480, so the 4:3 shape is kept.
        QCOMPARE(form.picture(1).width, 640);
        QCOMPARE(form.picture(1).height, 480);

        // Loading ticked the box; clearing it first means a failed load that ticked it again would
        // be caught below.
        form.setIncludeInReport(1, false);
        const QString bad = dir.filePath("broken.jpg");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        QVERIFY(!form.loadPictureFile(1, bad));
        QVERIFY(reported.contains("broken.jpg"));
        QVERIFY(!form.includeInReport(1));
        QCOMPARE(form.picture(1).width, 640);
    }

    void cancelChangesNothing()
    {
        ReportPicturesDialog form;
        // An empty path stands for a cancelled choice.
        form.setFileChooser([](QWidget*) { return QString(); });
        // Image3 belongs to slot 2.
        QTest::mouseClick(form.findChild<QLabel*>("Image3"), Qt::LeftButton);
        QVERIFY(!form.includeInReport(2));
        QVERIFY(form.picture(2).isNull());
    }
};

QTEST_MAIN(TestImages)
#include "ReportPicturesDialogTest.moc"
