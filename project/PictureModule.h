#pragma once
// The picture decoder as a module that programs load only when they decode a picture, so that
// the command-line tool does not load QtGui and its libraries for every other command.
// The module "tarvik-pictures.so" ("tarvik-pictures.dll" on Windows) lies beside the programs and exports one C symbol.

#include "core/FileResult.h"
#include "core/Picture.h"

#include <string>

namespace tarvik {

// The module's entry: loadAnyPicture (project/PictureLoader.h) for `path`, into `result`.
using PictureModuleEntry = void(const std::string& path, FileResult<Picture>& result);
// Without its suffix: QLibrary adds the system's (".so", ".dll").
inline constexpr const char* kPictureModuleFileName = "tarvik-pictures";
inline constexpr const char* kPictureModuleEntryName = "tarvik_load_any_picture";

} // namespace tarvik
