#pragma once
// The program's seven windows, created once at start-up in a fixed order and kept until the
// program ends (ui/ApplicationWindows.h). The dialogs are children of the main window (so they
// are centred over it and destroyed with it); they are hidden, never destroyed, when they
// close, and re-used.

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
