// Every window and dialog, in English and in German: no label, button or field has less room
// than its text needs (a number may lose its middle to an ellipsis, a long verdict wraps), no
// control reaches out of its parent and no two visible sibling controls overlap. The fonts are
// the platform's UI font, or its fixed-pitch font for numbers, and no other face.

#include "language/TextCatalogue.h"
#include "settings/ProgramSettings.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/FittedText.h"
#include "ui/MachineHistoryWindow.h"
#include "ui/MainWindowControls.h"
#include "ui/ReportPicturesDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StopTimeChartWindow.h"
#include "ui/TextApplier.h"
#include "ui/UiFont.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace tarvik;

namespace {

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 %2 \"%3\" %4x%5")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
            widget->property("text").toString().left(40))
        .arg(widget->width())
        .arg(widget->height());
}

// Widgets drawn by another widget as part of itself: a scroll area's bars and viewport, the
// editor of a combo box or spin box, a resizable dialog's size grip in its corner.
bool isPartOfItsParent(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QSizeGrip*>(widget)
        || (parent
            && (qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QComboBox*>(parent)
                || qobject_cast<const QAbstractSpinBox*>(parent)
                || parent->inherits("QAbstractScrollAreaScrollBarContainer")
                || qobject_cast<const QAbstractButton*>(parent) || qobject_cast<const QLineEdit*>(parent)));
}

// The scrolled content of a scroll area may be larger than the area that shows it.
bool isScrolledContent(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    const QWidget* area = parent ? parent->parentWidget() : nullptr;
    return area && qobject_cast<const QAbstractScrollArea*>(area)
        && static_cast<const QAbstractScrollArea*>(area)->viewport() == parent;
}

bool insideItemView(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up))
            return true;
    return false;
}

// How wide `button` must be for its text: its size hint, or for a push button narrower than the
// style's least width for a word ("...", "T") its text with the button's margins.
int neededWidth(const QAbstractButton* button)
{
    const int hint = button->sizeHint().width();
    if (!qobject_cast<const QPushButton*>(button) || button->text().isEmpty())
        return hint;
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    const int around = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return std::min(hint, button->fontMetrics().horizontalAdvance(text) + around);
}

// What in `widget` has less room than its text needs; empty when all fits.
QString lackOfRoom(const QWidget* widget)
{
    const QSize size = widget->size();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        if (label->wordWrap())
            return label->heightForWidth(size.width()) > size.height() ? QStringLiteral("wrapped text too tall")
                                                                       : QString();
        // A number shown with the ellipsis rule: its shown text fits.
        const QSize hint = label->sizeHint();
        if (hint.width() > size.width() || hint.height() > size.height())
            return QStringLiteral("needs %1x%2").arg(hint.width()).arg(hint.height());
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const int width = neededWidth(button);
        const int height = button->sizeHint().height();
        if (width > size.width() || height > size.height())
            return QStringLiteral("needs %1x%2").arg(width).arg(height);
        return {};
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        const QMargins margins = field->textMargins();
        const int frame
            = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
        // Qt's line edit keeps two pixels beside its text.
        const int room = field->contentsRect().width() - margins.left() - margins.right() - 2 * frame - 4;
        const int text = field->fontMetrics().horizontalAdvance(field->text());
        if (text > room || field->minimumSizeHint().height() > size.height())
            return QStringLiteral("text needs %1, room %2").arg(text).arg(room);
        return {};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room
            = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        const int text = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (text > room || combo->minimumSizeHint().height() > size.height())
            return QStringLiteral("text needs %1, room %2").arg(text).arg(room);
        return {};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        const QSize hint = box->minimumSizeHint();
        if (hint.width() > size.width() || hint.height() > size.height())
            return QStringLiteral("needs %1x%2").arg(hint.width()).arg(hint.height());
        return {};
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        // Every tab whole, none behind the scroll buttons or elided.
        const QSize hint = tabs->sizeHint();
        if (hint.width() > size.width() || hint.height() > size.height())
            return QStringLiteral("tabs need %1x%2").arg(hint.width()).arg(hint.height());
        return {};
    }
    return {};
}

// Everything wrong with the arrangement of `window`'s visible controls.
QStringList faultsOf(const QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    QList<const QWidget*> shown { window };
    for (const QWidget* widget : all)
        if (!widget->isWindow() && widget->isVisibleTo(window))
            shown << widget;
    for (const QWidget* widget : shown) {
        if (insideItemView(widget))
            continue;
        // A combo box's editor has the room the combo box gives it (checked with the combo box).
        const bool checked = widget != window && !isPartOfItsParent(widget);
        if (const QString lack = checked ? lackOfRoom(widget) : QString(); !lack.isEmpty())
            faults << QStringLiteral("too little room: %1: %2").arg(describe(widget), lack);
        if (checked && !isScrolledContent(widget) && !widget->parentWidget()->rect().contains(widget->geometry()))
            faults << QStringLiteral("out of its parent: %1 at %2,%3 in %4")
                          .arg(describe(widget))
                          .arg(widget->x())
                          .arg(widget->y())
                          .arg(describe(widget->parentWidget()));
        // Its visible children, two by two.
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            continue;
        QList<const QWidget*> children;
        for (const QObject* child : widget->children())
            if (const auto* each = qobject_cast<const QWidget*>(child))
                if (!each->isWindow() && each->isVisibleTo(window) && !isPartOfItsParent(each))
                    children << each;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    faults << QStringLiteral("overlap: %1 and %2").arg(describe(children[i]), describe(children[j]));
    }
    return faults;
}

// The families the windows may draw text in.
QStringList fontsOf(const QWidget* window)
{
    QStringList families;
    for (const QWidget* widget : window->findChildren<QWidget*>())
        if (!families.contains(QFontInfo(widget->font()).family()))
            families << QFontInfo(widget->font()).family();
    return families;
}

struct Texts {
    TextCatalogue catalogue;
    ProgramSettings settings;
};

const NumberLocale english { ".", "," };

// The main window's controls in a window of their own, with the texts of a measurement.
std::unique_ptr<QWidget> mainWindow(const Texts& texts)
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("MainForm"));
    MainWindowControls controls;
    controls.build(*window);
    applyTexts(window.get(), texts.catalogue);
    controls.safetyDevice->setText(QStringLiteral("Vertical Light Curtain"));
    controls.deviceParams->setText(QStringLiteral("d=14 mm"));
    controls.machineId->setText(QStringLiteral("Press line 3 / PL-3"));
    controls.note->setText(QStringLiteral("Light curtain, front"));
    showFitted(controls.countValue, controls.statisticFont, QStringLiteral("   10"));
    showFitted(controls.meanValue, controls.statisticFont, QStringLiteral("  219 ms"));
    showFitted(controls.sigmaValue, controls.statisticFont, QStringLiteral("    8 ms"));
    showFitted(controls.meanPlus3SigmaValue, controls.statisticFont, QStringLiteral("  244 ms"));
    showFitted(controls.maximumValue, controls.statisticFont, QStringLiteral("1,232 ms"));
    // The widest a distance is shown, under ANSI.
    showFitted(controls.safetyDistanceValue, controls.safetyDistanceFont, QStringLiteral("47.6 in (1,209 mm)"));
    controls.safetyDistanceStandard->setText(QStringLiteral("ANSI B11.19 / OSHA"));
    controls.verdict->setText(
        QStringLiteral("PASS: mounted 1,316 mm \u2265 required 1,209 mm (margin 107 mm), measured on 2026-05-04"));
    controls.verdict->show();
    controls.demoButton->show();
    controls.statusLabel->setText(QStringLiteral("Tarvik Device ready."));
    return window;
}

// A window of each kind, as the program makes it and fills it with `texts`.
std::unique_ptr<QWidget> makeWindow(const QString& name, const Texts& texts, int page)
{
    if (name == QLatin1String("main"))
        return mainWindow(texts);
    if (name == QLatin1String("device selection")) {
        auto dialog = std::make_unique<DeviceSelectionDialog>();
        dialog->setNumberLocale(english);
        applyTexts(dialog.get(), texts.catalogue);
        dialog->setCurrentPage(page);
        return dialog;
    }
    if (name == QLatin1String("calculator")) {
        auto window = std::make_unique<CalculatorWindow>();
        window->setNumberLocale(english);
        applyTexts(window.get(), texts.catalogue);
        window->setStandardTexts(texts.catalogue.standardTexts());
        window->setCurrentPage(page);
        return window;
    }
    if (name == QLatin1String("safety advisor")) {
        auto window = std::make_unique<SafetyAdvisorWindow>();
        window->setNumberLocale(english);
        applyTexts(window.get(), texts.catalogue);
        window->setStandardTexts(texts.catalogue.standardTexts());
        return window;
    }
    if (name == QLatin1String("settings")) {
        static ProgramSettings settings;
        settings.userName = "Jana Novakova";
        settings.companyName = "Tarvik Service";
        settings.soundFile = "Sounds/beep.wav";
        auto dialog = std::make_unique<SettingsDialog>();
        dialog->setProgramSettings(&settings);
        applyTexts(dialog.get(), texts.catalogue);
        return dialog;
    }
    if (name == QLatin1String("about")) {
        auto dialog = std::make_unique<AboutDialog>();
        dialog->setDeviceLines({ QStringLiteral("Serial number: 21-0457"), QStringLiteral("Firmware version: 3.12"),
            QStringLiteral("Calibration date: 2026-03-02 (valid)"), QStringLiteral("Standstill speed: 10 mm/s"),
            QStringLiteral("Starts: 1284") });
        applyTexts(dialog.get(), texts.catalogue);
        return dialog;
    }
    if (name == QLatin1String("report pictures")) {
        auto dialog = std::make_unique<ReportPicturesDialog>();
        applyTexts(dialog.get(), texts.catalogue);
        return dialog;
    }
    if (name == QLatin1String("chart")) {
        auto window = std::make_unique<StopTimeChartWindow>();
        window->setNumberLocale(english);
        applyTexts(window.get(), texts.catalogue);
        window->setTexts(texts.catalogue);
        return window;
    }
    auto window = std::make_unique<MachineHistoryWindow>();
    window->setNumberLocale(english);
    window->applyTexts(texts.catalogue);
    return window;
}

// Makes a window that scrolls its client area (the main window) large enough to show it all.
void showWhole(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        if (auto* scroller = qobject_cast<QScrollArea*>(main->centralWidget())) {
            const QSize missing
                = (scroller->widget()->sizeHint() - scroller->maximumViewportSize()).expandedTo(QSize(0, 0));
            main->resize(main->size() + missing);
        }
    QApplication::processEvents();
}

} // namespace

class LayoutFitTest : public QObject {
    Q_OBJECT

private:
    Texts m_english;
    Texts m_german;

private slots:
    void initTestCase()
    {
        loadTexts({}, m_english.catalogue, m_english.settings);
        loadTexts(
            std::filesystem::path(TARVIK_LANGUAGES_SOURCE_DIR "/Deutsch.ini"), m_german.catalogue, m_german.settings);
        QVERIFY(m_german.catalogue.text({ "MainWindow", "SafetyDistanceLabel" }).has_value());
    }

    // The check itself: the faults of absolutely placed controls are found.
    void findsCutTextsAndOverlaps()
    {
        QWidget window;
        window.resize(300, 200);
        auto* cut = new QLabel(QStringLiteral("Standard Deviation:"), &window);
        cut->setGeometry(10, 10, 40, 20);
        auto* over = new QPushButton(QStringLiteral("OK"), &window);
        over->setGeometry(30, 15, 100, 30);
        auto* outside = new QCheckBox(QStringLiteral("Speed"), &window);
        outside->setGeometry(250, 150, 100, 30);
        window.show();
        const QString faults = faultsOf(&window).join(QLatin1Char('\n'));
        QVERIFY2(faults.contains(QLatin1String("too little room: QLabel")), qPrintable(faults));
        QVERIFY2(faults.contains(QLatin1String("overlap: QLabel")), qPrintable(faults));
        QVERIFY2(faults.contains(QLatin1String("out of its parent: QCheckBox")), qPrintable(faults));
    }

    void everyTextHasItsRoom_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("german");
        const struct {
            const char* name;
            int pages;
        } windows[] = { { "main", 1 }, { "device selection", 7 }, { "calculator", 7 }, { "safety advisor", 1 },
            { "settings", 1 }, { "about", 1 }, { "report pictures", 1 }, { "chart", 1 }, { "machine history", 1 } };
        for (const bool german : { false, true })
            for (const auto& window : windows)
                for (int page = 0; page < window.pages; ++page)
                    QTest::addRow("%s %d %s", window.name, page, german ? "Deutsch" : "English")
                        << QString::fromLatin1(window.name) << page << german;
    }
    void everyTextHasItsRoom()
    {
        QFETCH(QString, window);
        QFETCH(int, page);
        QFETCH(bool, german);
        const std::unique_ptr<QWidget> shown = makeWindow(window, german ? m_german : m_english, page);
        showWhole(*shown);
        const QStringList faults = faultsOf(shown.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The texts are drawn in the platform's UI font or, for numbers, in its fixed-pitch font.
    void windowsUseThePlatformFonts_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : { "main", "settings", "about" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void windowsUseThePlatformFonts()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QWidget> shown = makeWindow(window, m_english, 0);
        const QStringList allowed
            = { QFontInfo(QApplication::font()).family(), QFontInfo(numberFont(1.0, false)).family() };
        for (const QString& family : fontsOf(shown.get()))
            QVERIFY2(allowed.contains(family), qPrintable(family));
    }
};

QTEST_MAIN(LayoutFitTest)
#include "LayoutFitTest.moc"
