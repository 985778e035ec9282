#include "ui/DeviceSelection.h"

#include "core/QtText.h"
#include "project/EarlierPositions.h"
#include "ui/DeviceSelectionDialog.h"

#include <QStringList>

namespace tarvik {

tarvik::SelectedSafetyDevice selectedDeviceOf(const DeviceSelectionDialog& form)
{
    tarvik::SelectedSafetyDevice device;
    tarvik::SafetyDeviceSelection& selection = device.selection;
    const int32_t kind = form.currentPage();
    selection.kindNumber = kind;
    selection.d = -1;
    selection.height = -1;
    if (const tarvik::SafetyDeviceDescriptor* descriptor = tarvik::descriptorOf(kind))
        if (const tarvik::KindParameter* stored = tarvik::recordParameter(descriptor->kind))
            (stored->recordField == tarvik::RecordField::D ? selection.d : selection.height)
                = form.parameterValue(stored->parameter).value_or(-1);
    selection.name = form.pageTitle(kind).toStdString();
    device.parameters = form.safetyDistanceInputs(selection.d);
    device.mountedDistanceMm = form.mountedDistance();
    device.displayedName = selection.name;
    device.displayedParams = tarvik::deviceParamsText(selection, form.numberLocale());
    return device;
}

bool runDeviceSelection(DeviceSelectionDialog& form, DeviceSelectionTarget& target)
{
    const tarvik::Measurement& measurement = target.measurement();
    // The dialog shows the standard this measurement is computed under; OK hands back its choice.
    form.setStandard(measurement.device().parameters.standard);
    form.prepareSelection(measurement.selection().kindNumber, QString::fromStdString(measurement.machineId()),
        QString::fromStdString(measurement.note()));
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
    const tarvik::TestDetails details = form.testDetails(target.measurement().testDetails());
    if (details != target.measurement().testDetails())
        target.setTestDetails(details);
    const tarvik::SafetyDeviceDescriptor* kind = tarvik::descriptorOf(device.selection.kindNumber);
    target.resetReleaseCheckBoxes(kind && kind->electroSensitive);
}

} // namespace tarvik
