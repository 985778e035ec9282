// The texts of a loaded catalogue reach every kind of control a window uses.

#include "ui/TextApplier.h"

#include "settings/IniDocument.h"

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

#include <memory>

using namespace tarvik;

namespace {

QString q(std::string_view text)
{
    // The length is passed along because a string_view need not end with a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A window holding one control of a fitting kind for each catalogue target of `windowName`.
std::unique_ptr<QMainWindow> windowWithEveryTarget(std::string_view windowName)
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(q(windowName));
    auto* central = new QWidget(window.get());
    window->setCentralWidget(central);
    // Widgets added to this layout become children of `central`, which is what lets findChild on
    // the window see them later.
    auto* layout = new QVBoxLayout(central);
    QTabWidget* tabs = nullptr;
    QMenu* lastMenu = nullptr;
    for (const CatalogueEntry& entry : catalogueEntries()) {
        const TextTarget& target = entry.target;
        if (target.kind != TextTargetKind::Control || target.window != windowName || target.control.empty())
            continue;
        const QString name = q(target.control);
        // A control can have several targets, such as its caption and its hint, or two columns of
        // one list. The first entry decides its kind and creates it; later entries with that name
        // find it here and are passed over.
        if (window->findChild<QObject*>(name))
            continue;
        if (name.startsWith("menu_")) {
            lastMenu = window->menuBar()->addMenu("designed");
            lastMenu->setObjectName(name);
        } else if (name.startsWith("submenu_") || name == "Import1" || name == "SafetyAdvisor1"
            || name == "GenerateVLCtable1" || name == "PopupDeleteRows" || name == "DeleteAll1") {
            // Items go into the menu made last, so the catalogue has to list a menu before its
            // items; with an item first, lastMenu would still be null.
            QAction* action = lastMenu->addAction("designed");
            action->setObjectName(name);
        } else if (name.startsWith("TabSheet")) {
            if (!tabs) {
                tabs = new QTabWidget;
                layout->addWidget(tabs);
            }
            auto* page = new QWidget;
            page->setObjectName(name);
            tabs->addTab(page, "designed");
        } else if (target.column >= 0) {
            auto* list = new QTreeWidget;
            list->setObjectName(name);
            // Two headers make columns 0 and 1 valid, so a target's column can be read back from
            // the header item.
            list->setHeaderLabels({ "designed", "designed" });
            layout->addWidget(list);
        } else {
            QWidget* widget = nullptr;
            if (name.startsWith("GroupBox"))
                widget = new QGroupBox("designed");
            else if (name.startsWith("CheckBox") || name.startsWith("CHB_"))
                widget = new QCheckBox("designed");
            else if (name.startsWith("Button") || name.startsWith("SB_"))
                widget = new QPushButton("designed");
            else if (name.startsWith("Label"))
                widget = new QLabel("designed");
            else
                widget = new QWidget; // images, panels, edit fields: hints only
            widget->setObjectName(name);
            layout->addWidget(widget);
        }
    }
    return window;
}

// The text the control shows for this target now.
QString shownText(QWidget* window, const TextTarget& target)
{
    // A target without a control name means the window itself, whose text is its title.
    if (target.control.empty())
        return window->windowTitle();
    const QString name = q(target.control);
    // Actions are QObjects but not widgets, so they need their own search. A menu made by
    // windowWithEveryTarget carries the name on the QMenu, not on its action, and so goes on to
    // the widget branch.
    if (auto* action = window->findChild<QAction*>(name))
        return target.property == TextProperty::Hint ? action->toolTip() : action->text();
    QWidget* widget = window->findChild<QWidget*>(name);
    if (!widget)
        return "<missing>";
    // The hint is taken before the kind is looked at, because a tool tip exists on any widget,
    // also on the plain ones that have no caption.
    if (target.property == TextProperty::Hint)
        return widget->toolTip();
    if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        return tree->headerItem()->text(target.column);
    // A tab's text belongs to the tab widget, not to the page. QTabWidget keeps its pages in an
    // inner stacked widget, so the tab widget is the page's grandparent. For a control directly in
    // the central widget the grandparent is the main window and the cast gives null.
    if (auto* tabs
        = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
        return tabs->tabText(tabs->indexOf(widget));
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    // Covers both check boxes and push buttons, since each derives from QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* menu = qobject_cast<QMenu*>(widget))
        return menu->title();
    // Reached when a caption target names a plain widget. The returned text matches no catalogue
    // text, so the comparison in the test fails visibly.
    return "<unknown kind>";
}

class TestTextApplier : public QObject {
    Q_OBJECT

private slots:
    void everyTargetOfEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : { "MainForm", "CalcForm", "SettingsForm", "AboutForm", "devselectform", "imagesform" })
            QTest::newRow(name) << QString(name);
    }

    void everyTargetOfEveryWindow()
    {
        QFETCH(QString, window);
        const std::string windowName = window.toStdString();
        auto form = windowWithEveryTarget(windowName);

        // A file that gives every entry its own text shows whether each reaches its own target.
        std::string file;
        std::string section;
        for (const CatalogueEntry& entry : catalogueEntries()) {
            // A header is written when the section changes, so consecutive entries of one section
            // share it.
            if (entry.section != section) {
                section = entry.section;
                file += "[" + section + "]\n";
            }
            // The text names its own source: key File in MainMenu becomes "File=MainMenu:File". A
            // text that lands on the wrong control therefore shows where it came from.
            file += std::string(entry.key) + "=" + std::string(entry.section) + ":" + std::string(entry.key) + "\n";
        }
        TextCatalogue catalogue;
        ProgramSettings settings;
        catalogue.load(IniDocument::fromBytes(file), settings);

        const QStringList missed = applyTexts(form.get(), catalogue);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(", ")));
        int applied = 0;
        for (const CatalogueEntry& entry : catalogueEntries()) {
            if (entry.target.kind != TextTargetKind::Control || entry.target.window != windowName)
                continue;
            // Reads the control back independently of applyTexts, so a target that was reported as
            // found but given to the wrong property or column still fails.
            QCOMPARE(shownText(form.get(), entry.target), q(entry.section) + ":" + q(entry.key));
            ++applied;
        }
        // Without this, a window name that matches no catalogue entry would pass, as the loop
        // above would compare nothing.
        QVERIFY(applied > 0);
    }

    void nothingBeforeTheFirstLoad()
    {
        auto form = windowWithEveryTarget("MainForm");
        TextCatalogue catalogue;
        QVERIFY(applyTexts(form.get(), catalogue).isEmpty());
        // Label14 is a catalogue target of this window, so its unchanged text shows that an
        // unloaded catalogue writes nothing, not even an empty string.
        QCOMPARE(form->findChild<QLabel*>("Label14")->text(), QString("designed"));
    }

    void reportsMissingControlsAndSkipsChildWindows()
    {
        QMainWindow main;
        main.setObjectName("MainForm");
        auto* box = new QGroupBox("designed", &main);
        box->setObjectName("GroupBox1");
        // A dialog owned by the main window has its own GroupBox1; it is not the main window's.
        auto* dialog = new QDialog(&main);
        dialog->setObjectName("SettingsForm");
        auto* dialogBox = new QGroupBox("designed", dialog);
        dialogBox->setObjectName("GroupBox1");
        auto* other = new QGroupBox("designed", dialog);
        // GroupBox2 exists in the dialog alone. A search that went down into child windows would
        // find it, and then it would be absent from the list of missed targets.
        other->setObjectName("GroupBox2");

        TextCatalogue catalogue;
        ProgramSettings settings;
        // An empty document still counts as a load and gives the default texts, which is why the
        // main window's box is expected to change below.
        catalogue.load(IniDocument(), settings);
        const QStringList missed = applyTexts(&main, catalogue);
        QCOMPARE(box->title(), QString("Automatic Actuator Release"));
        QCOMPARE(dialogBox->title(), QString("designed"));
        QCOMPARE(other->title(), QString("designed"));
        // A missed target is reported as section/key -> control.
        QVERIFY(missed.contains("MainWindow/StatisticsCaption -> GroupBox2"));
        QVERIFY(!missed.contains("MainWindow/AutomaticReleaseCaption -> GroupBox1"));
    }
};

} // namespace

// Creates the QApplication before the test object runs, which the widgets need. The moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTextApplier)
#include "TextApplierTest.moc"
