#pragma once
// The program's start, step by step in one place: what the application object and the main
// window do, in order, when the main window is first shown.

#include <QStringList>

#include <memory>

namespace tarvik {

class MainWindow;
class TarvikApp;

// Puts the application style in place (ui/ApplicationStyle.h) and the fonts it leaves drawable
// (ui/UiFont.h), then creates the main window on `app`, which must outlive it; the start-up runs
// when it is first shown. The other windows are made when first opened.
std::unique_ptr<MainWindow> createMainWindow(TarvikApp& app);

class StartUp {
public:
    explicit StartUp(MainWindow& window);

    // Runs every step once; `arguments` are the command line without the program name.
    void run(const QStringList& arguments);

private:
    // "/demo" as the only argument, in any case, offers the demonstration button.
    void offerDemonstration(bool demo);
    // No measurement until the device is ready; the measurement starts empty and unconnected.
    void waitForDevice();
    // The settings file, onto the application and the windows, and the settings' standard.
    void readSettings();
    // The instrument the settings name, on its own thread; its effects reach the window.
    void connectDevice();
    // The texts in the language the settings name.
    void loadTexts();
    // "logo.jpg" in the working folder, else the one beside the program (the install ships a
    // plain one). The first file that decodes is shown.
    void showBanner();
    // Windows stored beyond the right or bottom edge come back onto the primary screen, and so
    // does a window stored where no screen shows its title strip (a monitor since removed).
    void keepWindowsOnScreen();
    // The initial safety device: a vertical light curtain with d = 14 mm, named as the device
    // dialog's heading of that page, with the dialog's parameter fields as designed.
    void selectInitialDevice();
    // A project named on the command line (a double-clicked project file) opens as File > Open
    // opens it, once the window is on screen, so that a warning about the file has its owner.
    void openCommandLineProject(const QString& path);

    MainWindow& m_window;
    TarvikApp& m_app;
};

} // namespace tarvik
