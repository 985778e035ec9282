#pragma once
// The one mapping between the measurement and project files, used by the window and
// tarvik-cli alike.

#include "core/FileResult.h"
#include "core/Measurement.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <string>

namespace tarvik {

// The record fields a save writes for `data`.
ProjectRecordFields projectRecordFieldsOf(const MeasurementData& data);

// The four slots as a save writes them; they point into `data`.
ProjectPictureSlots projectPictureSlotsOf(const MeasurementData& data);

// Stores `data` into `record` (whose other bytes keep what the last opened file left) and
// writes the file.
FileStatus writeMeasurementProject(const std::string& path, const MeasurementData& data, ProjectRecord& record);

// What the measurement holds after opening `project` when it held `current`: the file's
// values, device information, selection, texts as stored, notes, include flags and pictures.
// The parameters the file does not hold (C, h, the other kind's height) stay those of
// `current`; the file's d or height goes to the parameter of its kind.
MeasurementData measurementFromProject(ProjectContents project, const MeasurementData& current);

} // namespace tarvik
