#pragma once
// The program-wide state: one instance, owned by the main window, alive from start-up to exit.
// Other windows reach it through MainWindow::state(); the project file and the report copy from
// it, opening a project file replaces its measurement. Only the window thread touches it: the
// device link (MainWindow::deviceLink()) runs on a thread of its own and sends the measured
// values and what the instrument reported here as queued calls.

#include "core/Measurement.h"
#include "core/NumberFormat.h"
#include "language/TextCatalogue.h"
#include "settings/ProgramSettings.h"

namespace tarvik {

struct ProgramState {
    // The measurement: stopping times, instrument, safety device, texts, pictures, results.
    Measurement measurement;
    // The settings record and the window values kept in the settings file (positions,
    // release fields, column widths, machine ID and note as last read or written).
    ProgramSettings settings;
    WindowSettings windowSettings;
    // Captions, hints and the message texts (texts.messages()) of the language catalogue.
    TextCatalogue texts;
    // The user's decimal and thousands separators; every number shown or typed uses them.
    NumberLocale numberLocale;
};

} // namespace tarvik
