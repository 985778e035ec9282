// The exported entry of tarvik-pictures.so; see PictureModule.h.
#include "project/PictureModule.h"

#include "project/PictureLoader.h"

// C linkage keeps the symbol's name unmangled, so it can be looked up by name; the assertion ties
// the signature to the type callers use.
extern "C" __attribute__((visibility("default"))) void tarvik_load_any_picture(
    const std::string& path, tarvik::FileResult<tarvik::Picture>& result)
{
    static_assert(std::is_same_v<decltype(tarvik_load_any_picture), tarvik::PictureModuleEntry>);
    result = tarvik::loadAnyPicture(path);
}
