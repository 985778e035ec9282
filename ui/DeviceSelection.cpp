/*
 * Carries a device choice from the measurement into the dialog and, after OK, back again. The
 * dialog is filled before it is shown, because showing it records the field contents that Cancel
 * restores. On acceptance the selection goes to the target first, then the test details if they
 * differ, then the state of the release boxes.
 */
#include "ui/DeviceSelection.h"

#include "core/QtText.h"
#include "project/EarlierPositions.h"
#include "ui/DeviceSelectionDialog.h"

#include <QStringList>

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
    // The list stays empty without a project folder or a machine ID, as earlier positions are
    // looked up by both.
    QStringList positions;
    if (const std::string folder = target.projectFolder(); !folder.empty() && !measurement.machineId().empty())
        for (const std::string& position : tarvik::earlierPositions(folder, measurement.machineId()))
            positions << tarvik::fromUtf8(position);
    form.prepareTestDetails(measurement.testDetails(), positions);
    if (form.exec() != QDialog::Accepted)
        return false;
    applyDeviceSelection(form, target);
    return true;
}

void applyDeviceSelection(const DeviceSelectionDialog& form, DeviceSelectionTarget& target)
{
    const tarvik::SelectedSafetyDevice device = selectedDeviceOf(form);
    target.select(device, form.machineId().toStdString(), form.note().toStdString());
    // The measurement's own details are the base, so whatever the dialog has no field for is kept.
    const tarvik::TestDetails details = form.testDetails(target.measurement().testDetails());
    if (details != target.measurement().testDetails())
        target.setTestDetails(details);
    // An unknown kind number has no descriptor and so disables the boxes.
    const tarvik::SafetyDeviceDescriptor* kind = tarvik::descriptorOf(device.setup.kindNumber);
    target.resetReleaseCheckBoxes(kind && kind->electroSensitive);
}

} // namespace tarvik
