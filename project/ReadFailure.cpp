#include "project/ReadFailure.h"

#include <array>
#include <utility>

namespace tarvik {

namespace {

ReadFailure systemFailure(std::error_code error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return ReadFailure::NotFound;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return ReadFailure::NoPermission;
    if (error == std::errc::is_a_directory || error == std::errc::no_such_device)
        return ReadFailure::NotAFile;
    return ReadFailure::ReadError;
}

} // namespace

ReadFailure classifyReadFailure(std::string_view error, std::error_code systemError, std::string_view path)
{
    if (systemError)
        return systemFailure(systemError);
    // The readers put the path first; a folder's name must not be taken for the fault.
    if (!path.empty() && error.starts_with(path) && error.substr(path.size()).starts_with(": "))
        error.remove_prefix(path.size() + 2);
    if (error.starts_with("picture "))
        return ReadFailure::DamagedPicture;
    const auto has = [error](std::string_view part) { return error.find(part) != std::string_view::npos; };
    static constexpr std::array<std::pair<std::string_view, ReadFailure>, 7> kParts { {
        { "not a regular file", ReadFailure::NotAFile },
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
    return ReadFailure::NotAProject;
}

} // namespace tarvik
