#include "ui/DeviceSelection.h"

#include "ui/DeviceSelectionDialog.h"

tarvik::SelectedSafetyDevice selectedDeviceOf(const DeviceSelectionDialog& form)
{
    tarvik::SelectedSafetyDevice device;
    tarvik::SafetyDeviceSelection& selection = device.selection;
    const int32_t kind = form.currentPage();
    selection.ID = kind;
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
    selection.Name = form.pageTitle(kind).toStdString();
    device.parameters = form.safetyDistanceInputs(selection.d);
    device.mountedDistanceMm = form.mountedDistance();
    device.displayedName = selection.Name;
    device.displayedParams = tarvik::deviceParamsText(selection, form.numberLocale());
    return device;
}

bool runDeviceSelection(DeviceSelectionDialog& form, DeviceSelectionTarget& target)
{
    const tarvik::Measurement& measurement = target.measurement();
    // The dialog shows the standard this measurement is computed under; OK hands back its choice.
    form.setStandard(measurement.device().parameters.standard);
    form.prepareSelection(measurement.selection().ID, QString::fromStdString(measurement.machineId()),
        QString::fromStdString(measurement.note()));
    if (form.exec() != QDialog::Accepted)
        return false;
    applyDeviceSelection(form, target);
    return true;
}

void applyDeviceSelection(const DeviceSelectionDialog& form, DeviceSelectionTarget& target)
{
    const tarvik::SelectedSafetyDevice device = selectedDeviceOf(form);
    target.select(device, form.machineId().toStdString(), form.note().toStdString());
    const int32_t kind = device.selection.ID;
    target.resetReleaseCheckBoxes(kind == tarvik::VLC || kind == tarvik::HLC || kind == tarvik::Scanner);
}
