#pragma once
// The main window's menus: the menu bar (File, Tools, Help) and the list's pop-up menu, each
// item with its designed objectName (language files and tests find it by that name), its
// caption and its keys. The window connects the items to what they do. Owned by the window
// through Qt's parent ownership; this only points at them.

class QAction;
class QMainWindow;
class QMenu;
class QTableView;

namespace tarvik {

struct MainWindowMenus {
    // Builds the menu bar of `window`, once, and the pop-up menu of `list`, which it opens at a
    // right click and whose Delete key works while the list has the focus.
    void build(QMainWindow& window, QTableView& list);

    QMenu* fileMenu = nullptr;
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* importAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* reportAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* toolsMenu = nullptr;
    // The start button's command, here so that its key shows; enabled with the button.
    QAction* startAction = nullptr;
    QAction* deviceSelectAction = nullptr;
    QAction* picturesAction = nullptr;
    QAction* calculatorAction = nullptr;
    QAction* chartAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* installDriversAction = nullptr;
    QAction* safetyAdvisorAction = nullptr;
    QAction* vlcTableAction = nullptr;
    QAction* machineHistoryAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QMenu* listMenu = nullptr;
    QAction* deleteRowAction = nullptr;
    QAction* deleteAllAction = nullptr;

private:
    void buildMenuBar(QMainWindow& window);
    void buildListMenu(QMainWindow& window, QTableView& list);
    // The catalogue texts of the menus (ui/TextBindings.h).
    void bindTexts(QMainWindow& window) const;
};

} // namespace tarvik
