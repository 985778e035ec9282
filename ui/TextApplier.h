#pragma once
// Puts the language catalogue's texts into a window's controls.
//
// applyTexts(window, catalogue) goes through every catalogue entry whose target window is
// window->objectName() and sets its text on the control of that objectName:
//   - no control named: the window title;
//   - a caption: QLabel text, QAbstractButton text (push, tool and check buttons),
//     QGroupBox title, QMenu title, QAction text, the tab text of a QTabWidget page,
//     a column caption of a list (QTreeWidget, QTableWidget or any QAbstractItemView with a
//     model) when the entry names a column;
//   - a hint: the tool tip of the widget or action.
// Message texts and the help file name are not window targets; they live in the catalogue
// (TextCatalogue::messages()) and ProgramSettings. Before the catalogue's first load nothing is
// changed, so controls keep their designed captions. Texts other windows compose from the
// catalogue (the main window's Label_SafetyDevice, the status line) are their owners' work.
//
// Call it after each loadTexts for every window. Returns the entries of this window whose
// control was not found or is of a kind it cannot set, as "Section/Key -> control", so a window
// can check in its tests that nothing was missed.

#include "settings/TextCatalogue.h"

#include <QStringList>

class QWidget;

namespace tarvik {

QStringList applyTexts(QWidget* window, const TextCatalogue& catalogue);

} // namespace tarvik
