#include "MainFormFileCommands.h"

#include "ui/MujMessageDlg.h"
#include "ui/devselect.h"
#include "ui/images.h"
#include "ui/main.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The four slots of the report pictures dialog, which the report prints from, so that Save as
// stores and Open restores exactly what the dialog shows.
class ImagesFormSlots : public ReportPictureSlots {
public:
    explicit ImagesFormSlots(Timagesform& form)
        : m_form(form)
    {
    }

    const tarvik::Picture* picture(int slot) const override
    {
        const tarvik::Picture& picture = m_form.picture(slot);
        return picture.isNull() ? nullptr : &picture;
    }
    void setPicture(int slot, const tarvik::Picture& picture) override { m_form.setPicture(slot, picture); }
    QString note(int slot) const override { return m_form.note(slot); }
    void setNote(int slot, const QString& note) override { m_form.setNote(slot, note); }
    bool include(int slot) const override { return m_form.includeInReport(slot); }
    void setInclude(int slot, bool include) override { m_form.setIncludeInReport(slot, include); }

private:
    Timagesform& m_form;
};

} // namespace

// The main window as the file commands see it.
class MainFormFileCommands::Window : public ProjectWindow {
public:
    explicit Window(TMainForm& form)
        : m_form(form)
        , m_selectionTarget(form)
    {
        if (Timagesform* images = form.windows().imagesform)
            m_imagesSlots = std::make_unique<ImagesFormSlots>(*images);
    }

    tarvik::SafetyDeviceSelection& safetyDeviceSelection() override { return m_form.state().selection; }
    QString machineIdText() const override { return m_form.Label_MachineID->text(); }
    QString noteText() const override { return m_form.Label_Note->text(); }
    void setMachineIdText(const QString& text) override { m_selectionTarget.setMachineIdText(text); }
    void setNoteText(const QString& text) override { m_selectionTarget.setNoteText(text); }
    void setSafetyDeviceText(const QString& text) override { m_selectionTarget.setSafetyDeviceText(text); }
    void setDeviceParamsText(const QString& text) override { m_selectionTarget.setDeviceParamsText(text); }
    void Nastav_obrazky_dle_DeviceID(int32_t kind) override { m_form.Nastav_obrazky_dle_DeviceID(kind); }
    void resetReleaseCheckBoxes(bool enabled) override { m_selectionTarget.resetReleaseCheckBoxes(enabled); }
    void Aktualizuj_Ukazatele() override { m_form.Aktualizuj_Ukazatele(); }

    tarvik::StopTimeSeries& series() override { return m_form.state().series; }
    tarvik::DeviceInfo& deviceInfo() override { return m_form.state().deviceInfo; }
    tarvik::NumberLocale numberLocale() const override { return m_form.state().numberLocale; }
    QString lastDirectory() const override { return QString::fromStdString(m_form.state().settings.LastDirectory); }
    void setLastDirectory(const QString& directory) override
    {
        m_form.state().settings.LastDirectory = directory.toStdString();
    }
    bool soundEnabled() const override { return m_form.state().settings.SoundEnable; }
    void setSoundEnabled(bool enabled) override { m_form.state().settings.SoundEnable = enabled; }
    QString text(const char* section, const char* key, const char* defaultText) const override
    {
        const auto found = m_form.state().texts.text(section, key);
        return found ? fromUtf8(*found) : QString::fromUtf8(defaultText);
    }
    QString safetyDeviceText() const override { return m_form.Label_SafetyDevice->text(); }
    QString deviceParamsText() const override { return m_form.Label_DeviceParams->text(); }
    ReportPictureSlots& reportPictures() override
    {
        if (m_imagesSlots)
            return *m_imagesSlots;
        return m_pictures;
    }
    Tdevselectform& deviceDialog() override { return *m_form.windows().devselectform; }
    void Aktualizuj_ListView() override { m_form.Aktualizuj_ListView(); }
    void ZpracujHodnotu_ms(double stoptime) override { m_form.ZpracujHodnotu_ms(stoptime); }
    void openDeviceSelection() override { m_form.submenu_DeviceSelectClick(); }
    bool confirm(const QString& text) override { return MujMessageDlg(text, &m_form) == MessageDlgResult::OK; }
    void showError(const QString& text) override
    {
        QMessageBox::critical(&m_form, QCoreApplication::applicationName(), text);
    }
    QWidget* progressParent() override { return &m_form; }

private:
    TMainForm& m_form;
    DeviceSelectionTarget& m_selectionTarget;
    // Stands in for the pictures dialog only where none exists (a main window built alone).
    ReportPictureStore m_pictures;
    std::unique_ptr<ImagesFormSlots> m_imagesSlots;
};

MainFormFileCommands::MainFormFileCommands(TMainForm& form)
    : m_dialogs(std::make_unique<SharedFileDialogs>(form.OpenDialog1(), form.SaveDialog1()))
    , m_window(std::make_unique<Window>(form))
    , m_actions(std::make_unique<ProjectActions>(*m_window, *m_dialogs))
{
}

MainFormFileCommands::~MainFormFileCommands() = default;

ReportPictureSlots& MainFormFileCommands::reportPictures()
{
    return m_window->reportPictures();
}
