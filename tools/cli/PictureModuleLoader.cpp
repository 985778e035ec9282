#include "PictureModuleLoader.h"

#include "project/PictureModule.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace tarvik::cli {
namespace {

// Beside the program itself, also when it was started through a link such as /usr/bin/tarvik-cli.
std::filesystem::path moduleFile()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : program.parent_path()) / kPictureModuleFileName;
}

} // namespace

FileResult<Picture> loadPictureThroughModule(const std::string& path)
{
    // Loaded once and kept for the life of the process.
    static PictureModuleEntry* entry = nullptr;
    static std::string loadError;
    if (!entry && loadError.empty()) {
        const std::filesystem::path file = moduleFile();
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            entry = reinterpret_cast<PictureModuleEntry*>(::dlsym(module, kPictureModuleEntryName));
        if (!entry) {
            const char* reason = ::dlerror();
            loadError = "the picture decoder " + file.string() + " could not be loaded"
                + (reason ? std::string(": ") + reason : std::string());
        }
    }
    if (!entry)
        return FileResult<Picture>::failure(path + ": " + loadError);
    FileResult<Picture> result = FileResult<Picture>::failure(path + ": not decoded");
    entry(path, result);
    return result;
}

} // namespace tarvik::cli
