#pragma once
// What went wrong when a project file could not be read, in the few kinds a person can act on.
// The readers name the fault precisely for logs and tools ("value count 9 needs 72 bytes,
// 3 bytes left"); the windows tell the user the kind ("the file ends too early").

#include <string_view>
#include <system_error>

namespace tarvik {

enum class ReadFailure {
    NotFound,       // no file at that path
    NoPermission,   // the system refused to open or read it
    NotAFile,       // a folder, device or pipe
    TooLarge,       // larger than any project file can be
    Incomplete,     // it ends before what its own counts promise
    DamagedValues,  // a stored stopping time is not a number
    DamagedRecord,  // the project's fields hold impossible lengths or numbers
    DamagedPicture, // a stored picture's headers are wrong
    ReadError,      // the system failed while reading
    NotAProject,    // anything else: not a project file, or damaged beyond telling
};

// The kind of a reader's failure (readProjectFile, readProjectSummary): by the system's code
// (FileResult::systemError) when the system refused to open or read the file, whose words differ
// between systems and languages; otherwise by the reader's own text for the file at `path`,
// which the text may start with.
ReadFailure classifyReadFailure(std::string_view error, std::error_code systemError, std::string_view path = {});

} // namespace tarvik
