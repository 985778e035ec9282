#include "ui/ApplicationWindows.h"

#include "ui/Calculator.h"
#include "ui/SafetyAdvisor.h"
#include "ui/SettingsForm.h"
#include "ui/about.h"
#include "ui/devselect.h"
#include "ui/images.h"
#include "ui/main.h"

std::unique_ptr<TMainForm> createApplicationWindows()
{
    auto mainForm = std::make_unique<TMainForm>();
    AppWindows windows;
    windows.mainForm = mainForm.get();
    // Qt parent ownership: the main window deletes its dialogs.
    windows.calcForm = new TCalcForm(mainForm.get());
    windows.settingsForm = new TSettingsForm(mainForm.get());
    windows.aboutForm = new TAboutForm(mainForm.get());
    windows.devselectform = new Tdevselectform(mainForm.get());
    windows.imagesform = new Timagesform(mainForm.get());
    windows.safetyAdvisorForm = new TSafetyAdvisorForm(mainForm.get());
    mainForm->setWindows(windows);
    return mainForm;
}
