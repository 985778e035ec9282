#pragma once
// The one mapping between the measurement and project files, used by the window and
// tarvik-cli alike.

#include "core/FileResult.h"
#include "core/Measurement.h"
#include "project/ProjectExtension.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <cstdint>
#include <string>

namespace tarvik {

// The record fields a save writes for `data`.
ProjectRecordFields projectRecordFieldsOf(const MeasurementData& data);

// The four slots as a save writes them; they point into `data`.
ProjectPictureSlots projectPictureSlotsOf(const MeasurementData& data);

// The extension block a save writes for `data`: its parameters, standard, ANSI times, mounted
// distance, the slots of the pictures it holds, and its time of measurement, or `savedAt` when
// it has none (imported or opened values).
ProjectExtension projectExtensionOf(const MeasurementData& data, int64_t savedAt);

// Stores `data` into `record` (the fields and a fresh extension block; its other bytes keep
// what the last opened file left) and writes the file. `savedAt` is the time of the save in
// seconds since 1970 UTC; without it the system clock gives it.
FileStatus writeMeasurementProject(
    const std::string& path, const MeasurementData& data, ProjectRecord& record, int64_t savedAt);
FileStatus writeMeasurementProject(const std::string& path, const MeasurementData& data, ProjectRecord& record);

// The selected device after opening a file with these record fields and, when valid, this
// extension block, when `current` was selected: the file's kind, its parameters and, from the
// block, the mounting and the standard.
SelectedSafetyDevice selectedDeviceFromProject(
    const ProjectRecordFields& fields, const ProjectExtension* extension, const SelectedSafetyDevice& current);

// What the measurement holds after opening `project` when it held `current`: the file's
// values, device information, selection, texts as stored, notes, include flags and pictures.
// The file's d or height goes to the parameter of its kind.
//
// With a valid extension block the file also restores what it was measured under: the
// standard, the ANSI times, the mounted distance, C, h, the other kind's height and the
// non-industrial tick (the record's d and height still win for their own kind), the time of
// measurement, and each picture's slot; so a reopened file computes the same distance, even
// when the program's settings now name the other standard.
//
// A block whose checksum does not fit the values is applied all the same, and the measurement
// is marked `valuesAlteredAfterSave`, so that the window warns and the report says so.
//
// Without a valid block (older files, files from other programs, a damaged block): the standard, the ANSI times and the
// parameters the file does not hold stay those of `current`; the pictures take slots 1, 2, ... in file order; the
// measurement has no time and no mounted distance, since a mounted distance belongs to the machine of another file.
MeasurementData measurementFromProject(ProjectContents project, const MeasurementData& current);

} // namespace tarvik
