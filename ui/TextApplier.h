#pragma once
// Puts the language catalogue's texts into a window's controls, as the window bound them
// (ui/TextBindings.h):
//   - the window title;
//   - a caption: QLabel text, QAbstractButton text (push, tool and check buttons), QGroupBox
//     title, QMenu title, QAction text, the tab text of a QTabWidget page;
//   - a list's column caption (QTreeWidget, QTableWidget or any QAbstractItemView with a model);
//   - a hint: the tool tip of the widget or action.
// Message texts and the help file name are not bound; they live in the catalogue
// (TextCatalogue::messages()) and ProgramSettings. Before the catalogue's first load nothing is
// changed, so controls keep their built-in captions. Texts a window composes from the catalogue
// (the main window's Label_SafetyDevice, the status line) are its own work.
//
// Call it after each loadTexts for every window. Returns the bindings it could not apply, as
// "Section/Key -> objectName (why)", so that tests can check that nothing was missed.

#include "language/TextCatalogue.h"

#include <QStringList>

class QWidget;

namespace tarvik {

QStringList applyTexts(QWidget* window, const TextCatalogue& catalogue);

} // namespace tarvik
