#include "ui/MainDeviceLink.h"

#include "ui/MujMessageDlg.h"
#include "ui/about.h"
#include "ui/main.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSoundEffect>
#include <QToolButton>
#include <QUrl>

using namespace tarvik;

MainDeviceLink::MainDeviceLink(TMainForm& form, std::unique_ptr<SerialBackend> backend, bool simulated, Clock& clock,
    RandomSource& random)
    : m_form(form)
    , m_backend(std::move(backend))
    , m_simulated(simulated)
    , m_transport(*m_backend)
    , m_cycle(m_transport, form.state().deviceInfo, form.state().series, *this, m_texts, clock, random,
          form.state().numberLocale)
{
}

MainDeviceLink::~MainDeviceLink() = default;

void MainDeviceLink::showBeacon(int state)
{
    m_form.MajakBarva(state);
}

void MainDeviceLink::showStatusText(const std::string& text)
{
    QString status = QString::fromStdString(text);
    if (m_simulated)
        status += QStringLiteral("  [simulated instrument]");
    m_form.setStatusText(status);
}

void MainDeviceLink::setStartButtonEnabled(bool enabled)
{
    m_form.SB_Start->setEnabled(enabled);
}

void MainDeviceLink::setMeasurementControlsEnabled(bool enabled)
{
    m_form.Panel2->setEnabled(enabled);
    m_form.GroupBox1->setEnabled(enabled);
}

void MainDeviceLink::showDeviceInformation(const std::vector<std::string>& lines)
{
    TAboutForm* about = m_form.windows().aboutForm;
    if (!about)
        return;
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    about->setDeviceLines(text);
}

void MainDeviceLink::showWarning(const std::string& text)
{
    MujMessageDlg(QString::fromStdString(text), &m_form);
}

void MainDeviceLink::refreshValues()
{
    m_form.Aktualizuj_ListView();
    m_form.Aktualizuj_Ukazatele();
}

void MainDeviceLink::playSound(const std::string& file)
{
    if (!m_sound)
        m_sound = new QSoundEffect(&m_form);
    const QUrl source = QUrl::fromLocalFile(QString::fromStdString(file));
    if (m_sound->source() != source)
        m_sound->setSource(source);
    // Asynchronous; a file that does not play is not reported.
    m_sound->play();
}

std::string MainDeviceLink::releaseDistanceText() const
{
    return m_form.Edit_Distance->text().toStdString();
}

bool MainDeviceLink::releaseByDistance() const
{
    return m_form.CheckBox_Distance->isChecked();
}

bool MainDeviceLink::releaseBySpeed() const
{
    return m_form.CheckBox_Speed->isChecked();
}

void MainDeviceLink::clearReleaseByDistance()
{
    m_form.CheckBox_Distance->setChecked(false);
}

bool MainDeviceLink::directionChangeDetection() const
{
    return m_form.state().settings.DirectionChangeDetection;
}

bool MainDeviceLink::soundEnabled() const
{
    return m_form.state().settings.SoundEnable;
}

std::string MainDeviceLink::soundFile() const
{
    return m_form.state().settings.SoundFile;
}
