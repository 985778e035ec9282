#pragma once
// The language catalogue: every translatable text of the program once, under its text id (the
// section and key of the language file), with its built-in English text and its kind.
//
// The catalogue knows no window and no control. A window binds its own controls to text ids
// where it builds them (ui/TextBindings.h), and ui/TextApplier.h puts the loaded texts into the
// bound controls after each load; several controls may bind one text. Messages and standard
// texts are also gathered into structs for the code that composes them.
//
// Loading (load, loadTexts) reads every text again, so a reload with a file that lacks some
// keys gives the English texts for those, not the previous language's. A present key with an
// empty value gives an empty text.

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

// A text's stable id: its section and key in the language file. Looked up without regard to
// case, as the language files are read.
struct TextId {
    std::string_view section;
    std::string_view key;
};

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
    std::string lastCalibration;     // before the calibration date in the status line
    std::string simulatedInstrument; // beside what the simulated instrument shows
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

enum class TextKind {
    Caption,      // a control's caption, a window title, a tab or a list column: bound by windows
    Hint,         // a control's tool tip: bound by windows
    Message,      // a field of MessageTexts
    StandardText, // a field of StandardTexts
    HelpFileName, // ProgramSettings.helpFileName
    Drawn,        // a text code reads by its id and composes, draws or shows itself
};

struct CatalogueText {
    TextId id;
    std::string_view english;
    TextKind kind = TextKind::Caption;
    std::string MessageTexts::*message = nullptr;
    std::string StandardTexts::*standardText = nullptr;
};

// Every text once, grouped by section.
std::span<const CatalogueText> catalogueTexts();

// The index of the text `id` names in catalogueTexts(); nothing when there is none.
std::optional<size_t> catalogueIndex(TextId id);

// The loaded texts, one per text of catalogueTexts(), and the message texts.
class TextCatalogue {
public:
    TextCatalogue();

    // Before the first load: not loaded, message texts empty.
    bool isLoaded() const { return m_loaded; }

    // The text of catalogueTexts()[index]: its English text before the first load.
    std::string_view text(size_t index) const;

    // The text `id` names, or its English text before the first load; nothing when the
    // catalogue has no such text.
    std::optional<std::string_view> text(TextId id) const;

    const MessageTexts& messages() const { return m_messages; }
    // Their defaults before the first load.
    const StandardTexts& standardTexts() const { return m_standardTexts; }

    // Reads every text from `language`, overwriting every text and every message text, and sets
    // `settings.helpFileName`.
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
