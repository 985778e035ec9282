#pragma once
// The main window's File > New, Open, Import Values, Save as and Tools > Generate VLC table:
// ProjectActions working on the main window's measurement and shared file dialogs. The
// main window owns one instance and its menu handlers only call it.

#include "ui/ProjectActions.h"

#include <memory>

class TMainForm;

class MainFormFileCommands {
public:
    // `form` must outlive this object and have its windows set.
    explicit MainFormFileCommands(TMainForm& form);
    ~MainFormFileCommands();
    MainFormFileCommands(const MainFormFileCommands&) = delete;
    MainFormFileCommands& operator=(const MainFormFileCommands&) = delete;

    ProjectActions& actions() { return *m_actions; }

private:
    class Window;
    std::unique_ptr<FileDialogs> m_dialogs;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ProjectActions> m_actions;
};
