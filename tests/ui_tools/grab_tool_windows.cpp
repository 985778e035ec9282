// Writes pictures of the tool windows with typical inputs, for the documentation:
//   grab_tool_windows OUTPUT_FOLDER [LANGUAGE_FILE]
// Not a test; run it offscreen (QT_QPA_PLATFORM=offscreen) after a change of a window's layout.
// With a language file the windows show its texts, to check that they fit.

#include "settings/ProgramSettings.h"
#include "settings/TextCatalogue.h"
#include "ui/AboutDialog.h"
#include "ui/CalculatorWindow.h"
#include "ui/DeviceSelectionDialog.h"
#include "ui/SafetyAdvisorWindow.h"
#include "ui/SettingsDialog.h"
#include "ui/StandardFields.h"
#include "ui/TextApplier.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>

namespace {

bool save(QWidget& window, const QDir& folder, const char* name)
{
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    window.hide();
    return true;
}

void setText(QWidget& window, const char* field, const char* text)
{
    window.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(QString::fromLatin1(text));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: grab_tool_windows OUTPUT_FOLDER [LANGUAGE_FILE]\n");
        return 2;
    }
    tarvik::TextCatalogue texts;
    tarvik::ProgramSettings languageSettings;
    tarvik::loadTexts(argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path(), texts, languageSettings);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const tarvik::NumberLocale english { ".", "," };
    bool ok = true;

    CalculatorWindow calculator;
    calculator.setNumberLocale(english);
    setText(calculator, "Edit_VLC_t", "100");
    setText(calculator, "Edit_HLC_t", "100");
    setText(calculator, "Edit_Scanner_t", "100");
    setText(calculator, "Edit_Mat_t", "100");
    const char* const calculatorPages[] = { "calculator_vlc.png", "calculator_hlc.png", "calculator_scanner.png",
        "calculator_twohand.png", "calculator_estop.png", "calculator_door.png", "calculator_mat.png" };
    tarvik::applyTexts(&calculator, texts);
    calculator.setStandardTexts(texts.standardTexts());
    for (int page = 0; page < 7; ++page) {
        calculator.setCurrentPage(page);
        ok = save(calculator, folder, calculatorPages[page]) && ok;
    }
    // The horizontal light curtain under ANSI, with a response time and a brake monitor.
    calculator.setCurrentPage(1);
    auto* ansi = calculator.findChild<StandardFields*>(QStringLiteral("StandardFields_HLC"));
    ansi->setStandard(tarvik::SafetyStandard::AnsiB11);
    setText(*ansi, "Edit_ResponseTime", "10");
    setText(*ansi, "Edit_BrakeMonitorTime", "30");
    ok = save(calculator, folder, "calculator_hlc_ansi.png") && ok;

    SafetyAdvisorWindow advisor;
    advisor.setNumberLocale(english);
    tarvik::applyTexts(&advisor, texts);
    advisor.setStandardTexts(texts.standardTexts());
    ok = save(advisor, folder, "safety_advisor.png") && ok;

    // The device dialog under ANSI, with a mounted distance.
    DeviceSelectionDialog devices;
    devices.setNumberLocale(english);
    devices.applyTexts([&texts](const char* section, const char* key, const char* defaultText) {
        const std::optional<std::string_view> text = texts.text(section, key);
        return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()))
                    : QString::fromUtf8(defaultText);
    });
    devices.setStandard(tarvik::SafetyStandard::AnsiB11);
    devices.setCurrentPage(1);
    setText(devices, "Edit_MountedDistance", "1500");
    setText(devices, "Edit_ResponseTime", "10");
    setText(devices, "Edit_BrakeMonitorTime", "30");
    ok = save(devices, folder, "device_select_ansi.png") && ok;

    AboutDialog about;
    about.setDeviceLines({ QStringLiteral("Serial number: 21-0457"), QStringLiteral("Firmware version: 3.12"),
        QStringLiteral("Calibration date: 2026-03-02 (valid)"), QStringLiteral("Standstill speed: 10 mm/s"),
        QStringLiteral("Starts: 1284") });
    ok = save(about, folder, "about.png") && ok;

    tarvik::ProgramSettings settings;
    settings.UserName = "Jana Novakova";
    settings.CompanyName = "Tarvik Service";
    settings.Language = "English";
    settings.SSSpeed = 10;
    settings.SoundEnable = true;
    settings.SoundFile = "Sounds/beep.wav";
    SettingsDialog settingsForm;
    tarvik::applyTexts(&settingsForm, texts);
    settingsForm.setNumberLocale(english);
    settingsForm.setProgramSettings(&settings);
    ok = save(settingsForm, folder, "settings.png") && ok;
    return ok ? 0 : 1;
}
