#include "DeviceSelection.h"

#include "devselect.h"

bool runDeviceSelection(Tdevselectform& form, DeviceSelectionTarget& target)
{
    form.prepareSelection(target.safetyDeviceSelection().ID, target.machineIdText(), target.noteText());
    if (form.exec() != QDialog::Accepted)
        return false;
    applyDeviceSelection(form, target);
    return true;
}

void applyDeviceSelection(const Tdevselectform& form, DeviceSelectionTarget& target)
{
    tarvik::SafetyDeviceSelection& selection = target.safetyDeviceSelection();
    const int32_t kind = form.currentPage();
    selection.ID = kind;
    target.Nastav_obrazky_dle_DeviceID(kind);
    target.setMachineIdText(form.machineId());
    target.setNoteText(form.note());
    selection.d = -1;
    selection.Height = -1;
    switch (kind) {
    case tarvik::VLC:
        selection.d = form.vlcResolution().value_or(-1);
        break;
    case tarvik::HLC:
        selection.Height = form.hlcHeight().value_or(-1);
        break;
    case tarvik::Scanner:
        selection.Height = form.scannerHeight().value_or(-1);
        break;
    default:
        break;
    }
    const QString name = form.pageTitle(kind);
    target.setSafetyDeviceText(name);
    selection.Name = name.toStdString();
    target.setDeviceParamsText(QString::fromStdString(tarvik::deviceParamsText(selection, form.numberLocale())));
    target.resetReleaseCheckBoxes(kind == tarvik::VLC || kind == tarvik::HLC || kind == tarvik::Scanner);
    target.Aktualizuj_Ukazatele();
}
