#pragma once
// Taking a safety device selection over from the device dialog into the measurement: the
// device with all its parameters, the texts shown for it, machine ID and note, the test's
// details, and the main window's release check boxes.

#include "core/Measurement.h"

#include <cstdint>
#include <string>

namespace tarvik {

class DeviceSelectionDialog;

// What a selection reads and changes: the measurement, read-only, and the command that selects.
// The main window passes it to the application object; tests record it.
class DeviceSelectionTarget {
public:
    virtual const tarvik::Measurement& measurement() const = 0;
    virtual void select(
        const tarvik::SelectedSafetyDevice& device, const std::string& machineId, const std::string& note)
        = 0;
    virtual void setTestDetails(const tarvik::TestDetails& details) = 0;
    // The folder whose projects offer the machine's earlier positions: the open project's, else
    // the last one used; empty for none.
    virtual std::string projectFolder() const = 0;
    // Unticks the Distance and Speed release boxes and enables or disables both.
    virtual void resetReleaseCheckBoxes(bool enabled) = 0;

protected:
    ~DeviceSelectionTarget() = default;
};

// The device of the dialog's page in front as OK takes it: the kind and every parameter of the
// dialog under its standard (DeviceSelectionDialog::deviceSetup), the mounted distance (none
// when its field is empty or not a number), the page title as name and the parameter text.
tarvik::SelectedSafetyDevice selectedDeviceOf(const DeviceSelectionDialog& form);

// Shows the dialog on the page of the current selection with the measurement's standard,
// machine ID, note and test details (the positions the machine's earlier projects in the
// target's folder name offered); on OK applies it (applyDeviceSelection). Returns true when the user chose OK;
// Cancel changes nothing.
bool runDeviceSelection(DeviceSelectionDialog& form, DeviceSelectionTarget& target);

// The measurement's part of OK: the device, machine ID and note, told once, and the test's
// details; then the release boxes (enabled only for the light curtains and the scanner).
void applyDeviceSelection(const DeviceSelectionDialog& form, DeviceSelectionTarget& target);

} // namespace tarvik
