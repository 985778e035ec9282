#pragma once
// loadAnyPicture through the module tarvik-pictures.so beside the program, loaded at the first
// picture: the commands that decode none never load QtGui.

#include "core/FileResult.h"
#include "core/Picture.h"

#include <string>

namespace tarvik::cli {

// Fails with the reason when the module is missing or the picture cannot be read.
FileResult<Picture> loadPictureThroughModule(const std::string& path);

} // namespace tarvik::cli
