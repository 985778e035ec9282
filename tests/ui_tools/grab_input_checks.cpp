// Writes pictures of careless input as a user sees it, for the documentation:
//   grab_input_checks OUTPUT_FOLDER
// Not a test. Run it on a real display (xvfb-run), since a tool tip is a window of its own that
// only a picture of the screen shows: the device dialog with a resolution of -5 mm, the
// calculator's mat page with a step height of 5000 mm, and the message after importing a file
// of careless values.

#include "project/ValueImport.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>

#include <cstdio>

using namespace tarvik;

namespace {

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The screen around `window` (and what shows below it, such as a tool tip).
bool saveScreen(QWidget& window, const QDir& folder, const char* name, int extraBelow = 0)
{
    settle(600);
    const QRect frame = window.frameGeometry().adjusted(-8, -8, 8, 8 + extraBelow);
    const QPixmap screen = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!screen.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void showToolTipOf(QLineEdit& field)
{
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height() + 4)), field.toolTip(), &field);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab_input_checks OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const tarvik::NumberLocale english { ".", "," };
    bool ok = true;

    DeviceSelectionDialog dialog;
    dialog.setNumberLocale(english);
    dialog.move(40, 40);
    dialog.show();
    auto* resolution = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_VLC_d"));
    resolution->setFocus();
    resolution->setText(QStringLiteral("-5"));
    settle(300);
    showToolTipOf(*resolution);
    ok = saveScreen(dialog, folder, "numbers_invalid_field.png") && ok;
    QToolTip::hideText();
    dialog.hide();

    CalculatorWindow calculator;
    calculator.setNumberLocale(english);
    calculator.move(40, 40);
    calculator.show();
    calculator.setCurrentPage(tarvik::storedNumber(tarvik::SafetyDeviceKind::Mat));
    calculator.findChild<QLineEdit*>(QStringLiteral("Edit_Mat_t"))->setText(QStringLiteral("100"));
    auto* step = calculator.findChild<QLineEdit*>(QStringLiteral("Edit_Mat_h"));
    step->setFocus();
    step->setText(QStringLiteral("5000"));
    settle(300);
    showToolTipOf(*step);
    ok = saveScreen(calculator, folder, "numbers_invalid_field_calculator.png") && ok;
    QToolTip::hideText();
    calculator.hide();

    // The file of the report: impossible values, a unit and junk among two stop times.
    const std::string careless = "-50\n0\n99999999\nNaN\ninf\n150 ms\njunk\n150\n212.5\n";
    const tarvik::ImportSummary summary = tarvik::forEachImportedValue(careless, english, [](double) {});
    QMessageBox box(QMessageBox::Information, QStringLiteral("tarvik"),
        QStringLiteral("/home/user/measurements/press7.txt\n\n")
            + QString::fromStdString(tarvik::importSummaryText(summary, english)),
        QMessageBox::Ok);
    box.move(40, 40);
    box.show();
    ok = saveScreen(box, folder, "numbers_import_summary.png") && ok;
    return ok ? 0 : 1;
}
