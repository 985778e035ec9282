#include "MainFormFileCommands.h"

#include "ui/MujMessageDlg.h"
#include "ui/devselect.h"
#include "ui/main.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The main window as the file commands see it.
class MainFormFileCommands::Window : public ProjectWindow {
public:
    explicit Window(TMainForm& form)
        : m_form(form)
    {
    }

    tarvik::Measurement& measurement() override { return m_form.measurement(); }
    tarvik::NumberLocale numberLocale() const override { return m_form.state().numberLocale; }
    QString lastDirectory() const override { return QString::fromStdString(m_form.state().settings.LastDirectory); }
    void setLastDirectory(const QString& directory) override
    {
        m_form.state().settings.LastDirectory = directory.toStdString();
    }
    QString text(const char* section, const char* key, const char* defaultText) const override
    {
        const auto found = m_form.state().texts.text(section, key);
        return found ? fromUtf8(*found) : QString::fromUtf8(defaultText);
    }
    void showSavedDeviceParameters(int32_t kind, double d, double height) override
    {
        if (Tdevselectform* dialog = m_form.windows().devselectform)
            dialog->takeSavedParameters(kind, d, height);
    }
    void openDeviceSelection() override { m_form.submenu_DeviceSelectClick(); }
    bool confirm(const QString& text) override { return MujMessageDlg(text, &m_form) == MessageDlgResult::OK; }
    void showError(const QString& text) override
    {
        QMessageBox::critical(&m_form, QCoreApplication::applicationName(), text);
    }
    QWidget* progressParent() override { return &m_form; }

private:
    TMainForm& m_form;
};

MainFormFileCommands::MainFormFileCommands(TMainForm& form)
    : m_dialogs(std::make_unique<SharedFileDialogs>(form.OpenDialog1(), form.SaveDialog1()))
    , m_window(std::make_unique<Window>(form))
    , m_actions(std::make_unique<ProjectActions>(*m_window, *m_dialogs))
{
}

MainFormFileCommands::~MainFormFileCommands() = default;
