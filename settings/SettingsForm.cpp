/*
 * Builds the settings dialog as a plain QDialog that carries only its object name.
 */
#include "SettingsForm.h"

TSettingsForm::TSettingsForm(QWidget* parent)
    : QDialog(parent)
{
    // Must stay equal to windows::kSettingsForm, the name by which the catalogue's entries target
    // this window.
    setObjectName("SettingsForm");
}
