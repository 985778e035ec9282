#pragma once
// The program's seven windows, created once at start-up in a fixed order and kept until the
// program ends. The dialogs are children of the main window (so they are centred over it and
// destroyed with it); they are hidden, never destroyed, when they close, and re-used.

#include <memory>

class TMainForm;
class TCalcForm;
class TSettingsForm;
class TAboutForm;
class Tdevselectform;
class Timagesform;
class TSafetyAdvisorForm;

struct AppWindows {
    TMainForm* mainForm = nullptr;
    TCalcForm* calcForm = nullptr;
    TSettingsForm* settingsForm = nullptr;
    TAboutForm* aboutForm = nullptr;
    Tdevselectform* devselectform = nullptr;
    Timagesform* imagesform = nullptr;
    TSafetyAdvisorForm* safetyAdvisorForm = nullptr;
};

// Creates the main window, calculator, settings, about, safety device selection, report
// pictures and safety advisor windows in this order, hands them to the main window and
// registers them program-wide. The caller owns the main window; the others belong to it.
std::unique_ptr<TMainForm> createApplicationWindows();

// The windows of the running program; all null before createApplicationWindows() and after
// the main window is gone.
const AppWindows& appWindows();

// Called by the main window as it goes: the registry no longer names its windows.
void forgetAppWindows(const TMainForm* mainForm);
