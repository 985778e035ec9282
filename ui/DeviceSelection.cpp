#include "ui/DeviceSelection.h"

#include "ui/DeviceSelectionDialog.h"

namespace tarvik {

tarvik::SelectedSafetyDevice selectedDeviceOf(const DeviceSelectionDialog& form)
{
    tarvik::SelectedSafetyDevice device;
    device.setup = form.deviceSetup();
    device.mountedDistanceMm = form.mountedDistance();
    device.displayedName = form.pageTitle(device.setup.kindNumber).toStdString();
    device.displayedParams = tarvik::deviceParamsText(device.setup, form.numberLocale());
    return device;
}

bool runDeviceSelection(DeviceSelectionDialog& form, DeviceSelectionTarget& target)
{
    const tarvik::Measurement& measurement = target.measurement();
    // The dialog shows the standard this measurement is computed under; OK hands back its choice.
    form.setStandard(measurement.deviceSetup().standard);
    form.prepareSelection(measurement.deviceSetup().kindNumber, QString::fromStdString(measurement.machineId()),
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
    const tarvik::SafetyDeviceDescriptor* kind = tarvik::descriptorOf(device.setup.kindNumber);
    target.resetReleaseCheckBoxes(kind && kind->electroSensitive);
}

} // namespace tarvik
