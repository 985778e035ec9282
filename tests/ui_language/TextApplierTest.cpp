// The texts of a loaded catalogue reach every kind of control a window binds, and a binding
// that cannot be applied is reported.

#include "ui/TextApplier.h"
#include "ui/TextBindings.h"

#include "settings/IniDocument.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tarvik;

namespace {

// Builds a catalogue as if `file` were the whole content of a language file. The settings object
// is there because load takes one, and is dropped afterwards. Texts the file leaves out keep the
// catalogue's English, so even an empty string gives a loaded catalogue, unlike a
// default-constructed one.
TextCatalogue loaded(std::string_view file)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    catalogue.load(IniDocument::fromBytes(file), settings);
    return catalogue;
}

} // namespace

// Each test builds its own window, binds ids to its controls through TextBindings, runs applyTexts
// and then checks both the controls and the returned list of failures. No window or catalogue is
// shared, so the tests can run in any order.
class TestTextApplier : public QObject {
    Q_OBJECT

private slots:
    void unknownTextsAreReported()
    {
        QMainWindow window;
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        auto* layout = new QVBoxLayout(central);
        auto* label = new QLabel("built in");
        auto* box = new QCheckBox("built in");
        auto* group = new QGroupBox("built in");
        auto* tabs = new QTabWidget;
        auto* page = new QWidget;
        tabs->addTab(page, "built in");
        auto* list = new QTreeWidget;
        list->setHeaderLabels({ "built in", "built in" });
        // The element type is spelled out because the pointers have different classes and a bare
        // braced list would not deduce one. Adding them to the layout also gives these parentless
        // widgets their owner.
        for (QWidget* each : std::initializer_list<QWidget*> { label, box, group, tabs, list })
            layout->addWidget(each);
        QMenu* menu = window.menuBar()->addMenu("built in");
        QAction* action = menu->addAction("built in");

        TextBindings& texts = TextBindings::of(window);
        texts.title({ "A", "Title" });
        texts.caption(label, { "A", "Label" });
        texts.caption(box, { "A", "Box" });
        texts.hint(box, { "A", "BoxHint" });
        texts.caption(group, { "A", "Group" });
        // A tab's caption is bound through its page widget, not through the tab widget and an
        // index.
        texts.caption(page, { "A", "Tab" });
        texts.column(list, 1, { "A", "Column" });
        texts.caption(menu, { "A", "Menu" });
        texts.caption(action, { "A", "Action" });
        texts.hint(action, { "A", "ActionHint" });
        // One text, several controls.
        texts.caption(group, { "A", "Label" });

        // Ids the catalogue does not have are reported, and their controls keep their texts.
        const QStringList missed = applyTexts(&window, loaded("[A]\nTitle=T\nLabel=L\n"));
        // All eleven bindings fail, including A/Title and A/Label, which the file does contain: a
        // file can only replace texts of ids the catalogue already knows, not add new ones. The
        // count is per binding, so the group box, bound twice, adds two entries.
        QCOMPARE(missed.size(), 11);
        for (const QString& each : missed)
            QVERIFY2(each.startsWith("A/") && each.endsWith("(no such text)"), qPrintable(each));
        QCOMPARE(label->text(), QString("built in"));
        QCOMPARE(group->title(), QString("built in"));
        QCOMPARE(list->headerItem()->text(1), QString("built in"));
    }

    void catalogueTextsReachTheirControls()
    {
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel("built in");
        auto* box = new QCheckBox("built in");
        auto* tabs = new QTabWidget;
        auto* page = new QWidget;
        tabs->addTab(page, "built in");
        auto* list = new QTreeWidget;
        list->setHeaderLabels({ "built in" });
        auto* button = new QPushButton("built in");
        for (QWidget* each : std::initializer_list<QWidget*> { label, box, tabs, list, button })
            layout->addWidget(each);
        auto* action = new QAction("built in", &window);
        window.addAction(action);

        TextBindings& texts = TextBindings::of(window);
        texts.title({ "SettingsWindow", "WindowCaption" });
        texts.caption(label, { "MainWindow", "SafetyDistanceLabel" });
        texts.caption(box, { "MainWindow", "SpeedCaption" });
        texts.hint(box, { "MainWindow", "SpeedHint" });
        texts.caption(page, { "ChartWindow", "RunChartTab" });
        // Columns count from 0, and the header has just one label so far, so this binding
        // addresses a column beyond the existing one. Its text must still arrive there.
        texts.column(list, 1, { "MainWindow", "StopTimeColumnCaption" });
        texts.caption(button, { "Buttons", "OKButtonCaption" });
        texts.caption(action, { "MainMenu", "Open" });

        // Before the first load the built-in texts stay.
        QVERIFY(applyTexts(&window, TextCatalogue()).isEmpty());
        QCOMPARE(label->text(), QString("built in"));

        // The file's section and key are in lower case and still match Buttons/OKButtonCaption.
        // Only that text is replaced, so the button reads "Jawohl" while the other controls get
        // the catalogue's English in place of "built in".
        QCOMPARE(applyTexts(&window, loaded("[buttons]\nokbuttoncaption=Jawohl\n")), QStringList());
        QCOMPARE(window.windowTitle(), QString("Settings"));
        QCOMPARE(label->text(), QString("Safety Distance"));
        QCOMPARE(box->text(), QString("Speed"));
        QCOMPARE(box->toolTip(), QString("Automatic Actuator Release based on Speed"));
        // The text bound to the page shows up as the label of its tab.
        QCOMPARE(tabs->tabText(0), QString("Run Chart"));
        QCOMPARE(list->headerItem()->text(1), QString("Stop Time [ms]"));
        QCOMPARE(button->text(), QString("Jawohl"));
        QCOMPARE(action->text(), QString("&Open"));
    }

    void controlsGoneOrOfAnotherKind()
    {
        QDialog window;
        auto* gone = new QLabel(&window);
        gone->setObjectName("Gone");
        auto* plain = new QWidget(&window);
        plain->setObjectName("Plain");
        TextBindings& texts = TextBindings::of(window);
        texts.caption(gone, { "MainWindow", "NoteLabel" });
        texts.caption(plain, { "MainWindow", "CountLabel" });
        // The binding outlives its label. Applying must notice this without touching the deleted
        // object, which is why the report says "(gone)" and not the object name "Gone".
        delete gone;
        const QStringList missed = applyTexts(&window, loaded(""));
        // The failures come in the order the bindings were made, and one failure does not stop the
        // next binding from being tried. A plain QWidget has no caption to set, so it is reported
        // by its object name.
        QCOMPARE(missed,
            QStringList({ "MainWindow/NoteLabel -> (gone) (no control)",
                "MainWindow/CountLabel -> Plain (a control of another kind)" }));
    }

    void aDialogKeepsItsOwnBindings()
    {
        QMainWindow main;
        auto* box = new QGroupBox("built in", &main);
        auto* dialog = new QDialog(&main);
        auto* dialogBox = new QGroupBox("built in", dialog);
        TextBindings::of(main).caption(box, { "MainWindow", "StatisticsCaption" });
        TextBindings::of(*dialog).caption(dialogBox, { "SettingsWindow", "UserBoxLabel" });
        // Asking for a window's bindings again yields the same object, so bindings made in
        // separate places add up.
        QCOMPARE(&TextBindings::of(main), TextBindings::find(main));
        // The dialog is a child of the main window, yet its binding is not counted here.
        QCOMPARE(TextBindings::find(main)->all().size(), size_t(1));

        // Applying to the main window does not descend into the dialog: its group box stays "built
        // in" until texts are applied to the dialog itself.
        applyTexts(&main, loaded(""));
        QCOMPARE(box->title(), QString("Statistics"));
        QCOMPARE(dialogBox->title(), QString("built in"));
    }
};

QTEST_MAIN(TestTextApplier)
#include "TextApplierTest.moc"
