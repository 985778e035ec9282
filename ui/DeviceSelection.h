#pragma once
// Taking a safety device selection over from the device dialog into the main window: the
// selection record, the device pictures, the labels, the release check boxes and the results,
// in the order the main window's state depends on.

#include "core/SafetyDevice.h"

#include <QString>

#include <cstdint>

class Tdevselectform;

// What a selection changes on the main window. The main window implements it; tests record it.
class DeviceSelectionTarget {
public:
    virtual tarvik::SafetyDeviceSelection& safetyDeviceSelection() = 0;
    virtual QString machineIdText() const = 0;
    virtual QString noteText() const = 0;
    virtual void setMachineIdText(const QString& text) = 0;
    virtual void setNoteText(const QString& text) = 0;
    // Label_SafetyDevice and Label_DeviceParams.
    virtual void setSafetyDeviceText(const QString& text) = 0;
    virtual void setDeviceParamsText(const QString& text) = 0;
    virtual void Nastav_obrazky_dle_DeviceID(int32_t kind) = 0;
    // Unticks the Distance and Speed release boxes and enables or disables both.
    virtual void resetReleaseCheckBoxes(bool enabled) = 0;
    // Refreshes the result indicators (Aktualizuj_Ukazatele).
    virtual void Aktualizuj_Ukazatele() = 0;

protected:
    ~DeviceSelectionTarget() = default;
};

// Shows the dialog on the page of the current selection with the main window's machine ID
// and note; on OK applies it (applyDeviceSelection). Returns true when the user chose OK;
// Cancel changes nothing.
bool runDeviceSelection(Tdevselectform& form, DeviceSelectionTarget& target);

// The main window's part of OK: ID from the page in front, pictures, machine ID and note,
// d and Height from the page's field (-1 for other kinds and for a field that is not a
// number), device name and parameter text, release boxes (enabled only for the light
// curtains and the scanner), then the results.
void applyDeviceSelection(const Tdevselectform& form, DeviceSelectionTarget& target);
