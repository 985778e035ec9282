/*
 * Takes a newly shown main window to its working state. createMainWindow ties the sequence to the
 * window's firstShown signal, and run then goes through the steps in a fixed order: settings,
 * device link, texts, banner, window positions, first safety device, polling. The steps work on
 * the window and the application it refers to, and later ones rely on earlier ones, as the initial
 * device is worked out from the settings already read. A project named on the command line is
 * opened last.
 */
#include "ui/StartUp.h"

#include "app/TarvikApp.h"
#include "core/SafetyDevice.h"
#include "ui/ApplicationStyle.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/MainWindow.h"
#include "ui/StartArguments.h"
#include "ui/WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace tarvik {

std::unique_ptr<MainWindow> createMainWindow(TarvikApp& app)
{
    useApplicationStyle();
    auto window = std::make_unique<MainWindow>(app);
    MainWindow* shown = window.get();
    // The StartUp object lives only for this call, so nothing that runs later may hold a pointer
    // to it.
    QObject::connect(shown, &MainWindow::firstShown, shown,
        [shown](const QStringList& arguments) { StartUp(*shown).run(arguments); });
    return window;
}

StartUp::StartUp(MainWindow& window)
    : m_window(window)
    , m_app(window.app())
{
}

void StartUp::run(const QStringList& arguments)
{
    const StartArguments start = readStartArguments(arguments);
    offerDemonstration(start.demo);
    waitForDevice();
    // The device link is made between the settings and the texts: the settings say which
    // instrument, the texts give its messages.
    readSettings();
    connectDevice();
    loadTexts();
    m_app.clearValues();
    showBanner();
    keepWindowsOnScreen();
    m_app.forgetRunOptions();
    selectInitialDevice();
    // Polling starts last, so the first tick sees a finished window.
    m_app.startPolling();
    if (!start.projectPath.isEmpty())
        openCommandLineProject(start.projectPath);
}

void StartUp::offerDemonstration(bool demo)
{
    m_window.m_controls.demoButton->setEnabled(demo);
    m_window.m_controls.demoButton->setVisible(demo);
}

void StartUp::waitForDevice()
{
    m_window.m_controls.startButton->setEnabled(false);
    m_app.resetForStart();
}

void StartUp::readSettings()
{
    m_app.readSettings();
    m_window.showWindowSettings();
    // The standard is known only once the settings are read; a device dialog that already exists
    // is brought into line with it here.
    m_app.startUnderSettingsStandard();
    if (auto* dialog = m_window.windows().made<DeviceSelectionDialog>())
        dialog->setStandard(m_app.settings().standard);
}

void StartUp::connectDevice()
{
    m_app.connectDevice();
    m_window.connectDeviceLink();
}

void StartUp::loadTexts()
{
    m_app.loadTexts();
}

void StartUp::showBanner()
{
    QLabel* banner = m_window.m_controls.banner;
    // The working folder is tried first, then the program's own; a picture that cannot be decoded
    // also moves on to the next.
    for (const QString& path :
        { QStringLiteral("logo.jpg"), QFileInfo(m_app.executablePath()).dir().filePath(QStringLiteral("logo.jpg")) }) {
        if (!QFileInfo::exists(path))
            continue;
        QImageReader reader(path);
        // A picture larger than the band is decoded at the size shown: a JPEG decoder then skips
        // the detail the band cannot show, several times faster than decoding it all.
        const QSize full = reader.size();
        // A 1600 x 800 picture in a 400 x 100 band gives 200 x 100, the largest size that fits
        // with its proportions kept.
        const QSize shown = full.scaled(banner->size(), Qt::KeepAspectRatio);
        if (full.isValid() && shown.width() < full.width())
            reader.setScaledSize(shown);
        const QImage logo = reader.read();
        if (logo.isNull())
            continue;
        // Scaling is still needed for a picture smaller than the band, or when the reader could
        // not tell the size beforehand.
        banner->setPixmap(logo.size() == shown
                ? QPixmap::fromImage(logo)
                : QPixmap::fromImage(logo).scaled(banner->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        break;
    }
}

void StartUp::keepWindowsOnScreen()
{
    for (QWidget* window : m_window.m_windows->positionedWindows()) {
        if (window)
            keepOnScreen(*window, m_window);
    }
}

void StartUp::selectInitialDevice()
{
    SelectedSafetyDevice device;
    device.selection.kindNumber = storedNumber(SafetyDeviceKind::Vlc);
    device.selection.name
        = DeviceSelectionDialog::pageTitleText(device.selection.kindNumber, m_window.m_windows->textLookup())
              .toStdString();
    device.selection.d = 14;
    device.selection.height = -1;
    const DeviceSelectionDialog* dialog = m_window.windows().made<DeviceSelectionDialog>();
    // Without a dialog the inputs come from its designed values under the settings' standard, so
    // no dialog has to be built just for this.
    device.parameters = dialog ? dialog->safetyDistanceInputs(device.selection.d)
                               : DeviceSelectionDialog::designedInputs(device.selection.d, m_app.settings().standard);
    device.displayedName = device.selection.name;
    device.displayedParams = deviceParamsText(device.selection, m_app.numberLocale());
    // The pictures, the list and the results follow the measurement.
    m_app.selectDevice(device);
    // Nothing measured yet: nothing to lose.
    m_app.startWithoutProjectFile();
}

void StartUp::openCommandLineProject(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    TarvikApp* app = &m_app;
    // The zero timer fires once control is back in the event loop, after run has returned. The
    // lambda therefore captures the application and not this object, and it is dropped if the
    // window is destroyed first.
    QTimer::singleShot(0, &m_window, [app, absolute] { app->fileCommands().openProjectFromCommandLine(absolute); });
}

} // namespace tarvik
