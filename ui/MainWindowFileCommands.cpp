/*
 * Makes the file dialogs first and then the actions that use them, which callers reach through
 * actions().
 */
#include "MainWindowFileCommands.h"

MainWindowFileCommands::MainWindowFileCommands(ProjectWindow& window, QFileDialog* openDialog, QFileDialog* saveDialog)
    : m_dialogs(std::make_unique<SharedFileDialogs>(openDialog, saveDialog))
    , m_actions(std::make_unique<ProjectActions>(window, *m_dialogs))
{
}

MainWindowFileCommands::~MainWindowFileCommands() = default;
