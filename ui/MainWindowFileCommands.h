#pragma once
// The main window's File > New, Open, Import Values, Save as and Tools > Generate VLC table:
// ProjectActions working on the main window through ProjectWindow, with the shared file
// dialogs. The main window owns one instance and its menu handlers only call it.

#include "ui/ProjectActions.h"

#include <memory>

class QFileDialog;

class MainWindowFileCommands {
public:
    // `window` and the dialogs must outlive this object.
    MainWindowFileCommands(ProjectWindow& window, QFileDialog* openDialog, QFileDialog* saveDialog);
    ~MainWindowFileCommands();
    MainWindowFileCommands(const MainWindowFileCommands&) = delete;
    MainWindowFileCommands& operator=(const MainWindowFileCommands&) = delete;

    ProjectActions& actions() { return *m_actions; }

private:
    std::unique_ptr<FileDialogs> m_dialogs;
    std::unique_ptr<ProjectActions> m_actions;
};
