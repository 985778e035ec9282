#include "project/ReadFailure.h"

#include <array>
#include <utility>

namespace tarvik {

ReadFailure classifyReadFailure(std::string_view error, std::string_view path)
{
    // The readers put the path first; a folder's name must not be taken for the fault.
    if (!path.empty() && error.starts_with(path) && error.substr(path.size()).starts_with(": "))
        error.remove_prefix(path.size() + 2);
    if (error.starts_with("picture "))
        return ReadFailure::DamagedPicture;
    const auto has = [error](std::string_view part) { return error.find(part) != std::string_view::npos; };
    static constexpr std::array<std::pair<std::string_view, ReadFailure>, 13> kParts { {
        { "No such file or directory", ReadFailure::NotFound },
        { "Permission denied", ReadFailure::NoPermission },
        { "Operation not permitted", ReadFailure::NoPermission },
        { "Access is denied", ReadFailure::NoPermission },
        { "not a regular file", ReadFailure::NotAFile },
        { "Is a directory", ReadFailure::NotAFile },
        { "file to open is a directory", ReadFailure::NotAFile }, // QFile's own words
        { "bytes is larger than", ReadFailure::TooLarge },
        { "file is larger than", ReadFailure::TooLarge },
        { "cut short", ReadFailure::Incomplete },
        { "has no value count", ReadFailure::Incomplete },
        { "is not a finite number", ReadFailure::DamagedValues },
        { "record field", ReadFailure::DamagedRecord },
    } };
    for (const auto& [part, failure] : kParts) {
        if (!has(part))
            continue;
        // "record field d or Height is not a finite number" is the record's, not a value's.
        if (failure == ReadFailure::DamagedValues && has("record field"))
            return ReadFailure::DamagedRecord;
        return failure;
    }
    // A count that asks for more values than the file holds: cut off, or not a project file.
    if (has("value count") && has("bytes left"))
        return ReadFailure::Incomplete;
    if (has("Input/output error") || has("Unknown error"))
        return ReadFailure::ReadError;
    return ReadFailure::NotAProject;
}

} // namespace tarvik
