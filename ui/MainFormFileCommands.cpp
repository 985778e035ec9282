/*
 * Builds the shared file dialogs first and then the project actions, which are handed those
 * dialogs.
 */
#include "MainFormFileCommands.h"

MainFormFileCommands::MainFormFileCommands(ProjectWindow& window, QFileDialog* openDialog, QFileDialog* saveDialog)
    : m_dialogs(std::make_unique<SharedFileDialogs>(openDialog, saveDialog))
    , m_actions(std::make_unique<ProjectActions>(window, *m_dialogs))
{
}

MainFormFileCommands::~MainFormFileCommands() = default;
