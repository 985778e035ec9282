#pragma once
// Loading a report picture from an image file (BMP, JPEG, GIF, ICO, PNG and whatever else the
// installed image plugins read). The result is always a 640 x 480 picture: the image scaled
// to fit inside keeping its aspect ratio, centred, the part it does not cover white, so no
// part of the photograph is cut off or distorted.

#include "core/FileResult.h"
#include "core/Picture.h"

#include <string>

namespace tarvik {

inline constexpr int kReportPictureWidth = 640;
inline constexpr int kReportPictureHeight = 480;

// Fails, with a text naming the file and the reason, when the file cannot be read or decoded.
FileResult<Picture> loadAnyPicture(const std::string& path);

// The largest a signature picture is kept: enough for its box on the report at 250 dpi.
inline constexpr int kSignaturePictureWidth = 600;
inline constexpr int kSignaturePictureHeight = 200;

// A tester's signature: a PNG or JPEG file, transparent parts on white, scaled down to fit
// kSignaturePictureWidth x kSignaturePictureHeight keeping its aspect (never enlarged, never
// padded). Fails, with a text naming the file and the reason, for any other file.
FileResult<Picture> loadSignaturePicture(const std::string& path);

} // namespace tarvik
