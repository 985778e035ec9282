/*
 * Creates the menu items, keeps a pointer to each in MainWindowMenus and then ties the captions to
 * the language catalogue. The order in build matters: bindTexts reads the pointers that the two
 * menu steps set. The items belong to their menus and go with the window, so the pointers are
 * valid no longer than that. Nothing here reacts to a chosen item; the one signal connected opens
 * the list's pop-up menu.
 */
#include "ui/MainWindowMenus.h"

#include "ui/MainWindowControls.h"
#include "ui/TextBindings.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <initializer_list>

namespace tarvik {

namespace {

// An item of `menu` with its designed name; the menu shows the first key beside the caption.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QList<QKeySequence>& keys = {})
{
    QAction* action = named(menu->addAction(caption), name);
    // An empty list, the default, leaves the item without a key.
    action->setShortcuts(keys);
    return action;
}

// The platform's keys; a platform without one (Quit on Windows, where Alt+F4 closes) has none.
QList<QKeySequence> standardKeys(std::initializer_list<QKeySequence::StandardKey> which)
{
    // Two standard keys can share a sequence, which is then kept once. The order of `which` is
    // kept too: for { SaveAs, Save } the menu shows a save-as key where the platform has one, else
    // a save key.
    QList<QKeySequence> keys;
    for (QKeySequence::StandardKey key : which) {
        for (const QKeySequence& sequence : QKeySequence::keyBindings(key)) {
            if (!keys.contains(sequence))
                keys << sequence;
        }
    }
    return keys;
}

} // namespace

void MainWindowMenus::build(QMainWindow& window, QTableView& list)
{
    buildMenuBar(window);
    buildListMenu(window, list);
    bindTexts(window);
}

void MainWindowMenus::bindTexts(QMainWindow& window) const
{
    TextBindings& texts = TextBindings::of(window);
    // Keys under MainMenu: { fileMenu, "File" } becomes caption(fileMenu, { "MainMenu", "File" }).
    // A new item needs a row here, or a line below, to get its catalogue text.
    const std::pair<QObject*, const char*> menuTexts[]
        = { { fileMenu, "File" }, { newAction, "New" }, { openAction, "Open" }, { importAction, "Import" },
              { saveAsAction, "SaveAs" }, { reportAction, "GeneratePDFReport" }, { exitAction, "Exit" },
              { toolsMenu, "Tools" }, { startAction, "StartMeasurement" }, { deviceSelectAction, "DeviceSelect" },
              { picturesAction, "Images" }, { calculatorAction, "Calculator" }, { settingsAction, "Settings" },
              { installDriversAction, "DriversInstallation" }, { safetyAdvisorAction, "SafetyAdvisor" },
              { vlcTableAction, "GenerateVLCTable" }, { helpMenu, "Help" }, { helpAction, "HelpSubmenu" },
              { aboutAction, "About" }, { deleteRowAction, "DeleteRow" }, { deleteAllAction, "DeleteAll" } };
    for (const auto& [control, key] : menuTexts)
        texts.caption(control, { "MainMenu", key });
    // Both use the key MenuCaption under another first name, so they do not fit the table's fixed
    // MainMenu.
    texts.caption(chartAction, { "ChartWindow", "MenuCaption" });
    texts.caption(machineHistoryAction, { "MachineHistory", "MenuCaption" });
}

void MainWindowMenus::buildMenuBar(QMainWindow& window)
{
    fileMenu = named(window.menuBar()->addMenu(QStringLiteral("&File")), "menu_file");
    newAction = item(fileMenu, "submenu_New", QStringLiteral("&New"), standardKeys({ QKeySequence::New }));
    openAction = item(fileMenu, "submenu_Open", QStringLiteral("&Open"), standardKeys({ QKeySequence::Open }));
    importAction = item(fileMenu, "Import1", QStringLiteral("&Import Values..."));
    // There is no plain Save: the save keys both choose the file.
    saveAsAction = item(fileMenu, "submenu_SaveAs", QStringLiteral("Save &as..."),
        standardKeys({ QKeySequence::SaveAs, QKeySequence::Save }));
    reportAction = item(
        fileMenu, "submenu_Report", QStringLiteral("Generate pdf &Report"), { QKeySequence(Qt::CTRL | Qt::Key_R) });
    fileMenu->addSeparator();
    exitAction = item(fileMenu, "submenu_Exit", QStringLiteral("E&xit"), standardKeys({ QKeySequence::Quit }));

    // The ampersands give each Tools item its own letter: M, D, I, C, H, S, R, A, V and T. A new
    // caption needs a free one.
    toolsMenu = named(window.menuBar()->addMenu(QStringLiteral("&Tools")), "menu_tools");
    startAction = item(toolsMenu, "submenu_Start", QStringLiteral("Start &Measurement"), { QKeySequence(Qt::Key_F5) });
    // A disabled action ignores its key too, so F5 does nothing until the item is enabled.
    startAction->setEnabled(false);
    toolsMenu->addSeparator();
    deviceSelectAction = item(toolsMenu, "submenu_DeviceSelect", QStringLiteral("&Device Select"));
    picturesAction = item(toolsMenu, "submenu_Images", QStringLiteral("&Images"));
    calculatorAction = item(toolsMenu, "submenu_Calculator", QStringLiteral("&Calculator"));
    chartAction = item(toolsMenu, "submenu_StopTimeChart", QStringLiteral("Stop-Time C&hart"));
    toolsMenu->addSeparator();
    settingsAction = item(toolsMenu, "submenu_Settings", QStringLiteral("&Settings"));
    toolsMenu->addSeparator();
    installDriversAction = item(toolsMenu, "submenu_Driversinstall", QStringLiteral("D&rivers Installation"));
    toolsMenu->addSeparator();
    safetyAdvisorAction = item(toolsMenu, "SafetyAdvisor1", QStringLiteral("Safety &Advisor"));
    vlcTableAction = item(toolsMenu, "GenerateVLCtable1", QStringLiteral("Generate &VLC table"));
    machineHistoryAction = item(toolsMenu, "submenu_MachineHistory", QStringLiteral("Machine His&tory"));

    helpMenu = named(window.menuBar()->addMenu(QStringLiteral("&Help")), "menu_help");
    helpAction = item(helpMenu, "submenu_help", QStringLiteral("&Help"), standardKeys({ QKeySequence::HelpContents }));
    helpMenu->addSeparator();
    aboutAction = item(helpMenu, "submenu_about", QStringLiteral("&About..."));
}

void MainWindowMenus::buildListMenu(QMainWindow& window, QTableView& list)
{
    listMenu = named(new QMenu(&window), "PopupMenu1");
    deleteRowAction = named(listMenu->addAction(QStringLiteral("&Delete Row")), "PopupDeleteRows");
    // The key works while the list has the focus; the menu shows it.
    deleteRowAction->setShortcuts(QKeySequence::Delete);
    // The default context would let the key delete a row while the focus is elsewhere in the
    // window. This one goes by the widgets that hold the action, which is why the list gets it
    // below.
    deleteRowAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list.addAction(deleteRowAction);
    listMenu->addSeparator();
    deleteAllAction = named(listMenu->addAction(QStringLiteral("Delete &All")), "DeleteAll1");
    // The lambda copies this pointer and so does not depend on the MainWindowMenus object.
    QMenu* menu = listMenu;
    // The signal comes only while the list's context menu policy is Qt::CustomContextMenu. A
    // scroll area reports the position in viewport coordinates, hence the mapping through
    // viewport().
    QObject::connect(&list, &QWidget::customContextMenuRequested, menu,
        [menu, &list](const QPoint& pos) { menu->popup(list.viewport()->mapToGlobal(pos)); });
}

} // namespace tarvik
