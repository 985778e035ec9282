#pragma once
// The language catalogue: every translatable caption, hint and message of the program, with
// its section and key in the language file, its built-in English text and its target.
//
// catalogueEntries() lists the 228 look-ups in the order they are made. A key listed more than
// once (Buttons/OKButtonCaption, DevicesWindow/ParametersCaption, ...) is one look-up per
// target, so all its targets get the same text. Targets are named by the objectName of the
// window and of the control; the windows apply the loaded texts to their controls themselves
// (ui/TextApplier.h does that for every ordinary control kind), at start-up and again after
// each reload.
//
// Loading (loadTexts) makes every look-up again, so a reload with a file that lacks some keys
// gives the English texts for those, not the previous language's. A present key with an empty
// value gives an empty text.

#include "settings/IniDocument.h"
#include "settings/ProgramSettings.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The message texts, filled from section HMI. Empty before the first load.
struct MessageTexts {
    std::string noDeviceFound;
    std::string newMeasurement;
    std::string closeQuery;
    std::string deleteAllValuesQuery;
    std::string deviceReady;
    std::string deviceShouldBeCalibrated;
    std::string deviceConnected;
    std::string driversInstall;
    std::string invalidFile;
    std::string reportNotOpened;  // %1: the written report
    std::string driversInstalled; // %1: the installed udev rule
    std::string instrumentInvalidData;
    std::string zeroCountLeftOut;
    std::string notEnoughMemory;
    std::string valuesAltered;
};

// The texts of the safety standards, the mounting verdict and the times only ANSI adds, which
// the windows compose and show themselves (several controls each, or a sentence with numbers).
// Filled from section Standards; the English defaults before the first load.
struct StandardTexts {
    std::string mountedDistanceCaption;
    std::string mountedDistanceHint;
    std::string responseTimeCaption;
    std::string brakeMonitorCaption;
    std::string noBrakeMonitorCaption;
    std::string standardCaption;
    std::string verdictPass; // %1 mounted, %2 required, %3 margin, each in mm
    std::string verdictFail; // %1 mounted, %2 required, %3 shortfall, each in mm
};

// objectNames of the windows.
namespace windows {
inline constexpr std::string_view kMainForm = "MainForm";
inline constexpr std::string_view kCalcForm = "CalcForm";
inline constexpr std::string_view kSettingsForm = "SettingsForm";
inline constexpr std::string_view kAboutForm = "AboutForm";
inline constexpr std::string_view kDevSelectForm = "devselectform";
inline constexpr std::string_view kImagesForm = "imagesform";
inline constexpr std::string_view kSafetyAdvisorForm = "SafetyAdvisorForm";
inline constexpr std::string_view kChartForm = "ChartForm";
inline constexpr std::string_view kMachineHistoryForm = "MachineHistoryForm";
} // namespace windows

enum class TextTargetKind {
    Control,      // a window, or a control of it
    Message,      // a field of MessageTexts
    StandardText, // a field of StandardTexts
    HelpFileName, // ProgramSettings.helpFileName
    Drawn,        // a text a window or the report draws itself; read with text(section, key)
};

enum class TextProperty {
    Caption, // label text, button or check box text, group box or menu title, tab text,
             // the window title (no control), or a list column caption (column >= 0)
    Hint,    // tool tip
};

struct TextTarget {
    TextTargetKind kind = TextTargetKind::Control;
    std::string_view window;  // objectName of the window
    std::string_view control; // objectName of the control; empty: the window itself (its title)
    TextProperty property = TextProperty::Caption;
    int column = -1; // for a list's column caption: the column
    std::string MessageTexts::*message = nullptr;
    std::string StandardTexts::*standardText = nullptr;
};

struct CatalogueEntry {
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;
    TextTarget target;
};

// The 228 look-ups in loading order.
std::span<const CatalogueEntry> catalogueEntries();

// The loaded texts, one per entry of catalogueEntries(), and the message texts.
class TextCatalogue {
public:
    TextCatalogue();

    // Before the first load: not loaded, message texts empty.
    bool isLoaded() const { return m_loaded; }

    // The text of entry `index` of catalogueEntries(): its default before the first load.
    std::string_view text(size_t index) const;

    // The text of the first entry with this section and key (names compared without regard to
    // case), or its default before the first load; nothing when the catalogue has no such entry.
    std::optional<std::string_view> text(std::string_view section, std::string_view key) const;

    // The text of the first entry that targets this control's caption (or the window's title
    // when `control` is empty); nothing when no entry does.
    std::optional<std::string_view> captionOf(std::string_view window, std::string_view control) const;

    const MessageTexts& messages() const { return m_messages; }
    // Their defaults before the first load.
    const StandardTexts& standardTexts() const { return m_standardTexts; }

    // Makes every look-up in `language`, overwriting every text and every message text, and
    // sets `settings.helpFileName`.
    void load(const IniDocument& language, ProgramSettings& settings);

private:
    bool m_loaded = false;
    std::vector<std::string> m_texts;
    MessageTexts m_messages;
    StandardTexts m_standardTexts;
};

// Loads the language file into the catalogue (a missing, unreadable or empty path gives every
// default) and sets ProgramSettings.helpFileName. The path comes from languageFilePath().
void loadTexts(const std::filesystem::path& languageFile, TextCatalogue& catalogue, ProgramSettings& settings);

} // namespace tarvik
