#pragma once
// Tools > Drivers Installation and Help > Help from the main window: what the desktop is asked
// to start or open (ui/ShellActions.h), with the file names of the application's settings and
// the texts of its language catalogue. Messages open over `parent`.

class QWidget;

namespace tarvik {

class TarvikApp;
class ShellOpener;

// Says where the device rule is when a package installed it; otherwise starts the driver
// installer beside the program after a question, or says that none was put there.
void installDriversFromMainWindow(TarvikApp& app, QWidget& parent, ShellOpener& shell);

// Opens the manual beside the program, or names its path when it cannot be shown.
void openHelpFromMainWindow(const TarvikApp& app, QWidget& parent, ShellOpener& shell);

} // namespace tarvik
