#pragma once
// The one way the program replaces a file (project, settings, report, VLC table, ...), so that
// a failed save never destroys the file that was there: a measured stopping time that is lost
// or half-written could put a safety device too close to the machine.
//
// replaceFile writes the bytes to a new temporary file in the target's folder, checks every
// write, gives it the old file's permissions, fsyncs it, renames it over the target and fsyncs
// the folder. Readers see either the old file or the whole new one, also after a crash.
// On Linux the temporary file has no name while it is written (O_TMPFILE) and is linked as
// ".NAME.XXXXXXXX.tmp" just before the rename, so a save killed while writing leaves nothing;
// where that is not supported it is created under that unique name (O_EXCL) at once. Such
// names are never reused nor counted, so leftovers of earlier saves never block a save.
// On Windows the temporary file has its name from the start; while ReplaceFileW puts it in
// place, the old file is kept as ".NAME.XXXXXXXX.old" and deleted once the new one is there
// (core/FileSystemCalls_win.cpp).
//
// A target that is a symbolic link (or a chain of them) is resolved: the file it points to is
// replaced and the link stays. A dangling link creates the file it points to.
// Only regular files are replaced: a target that is (or whose link points to) a folder, FIFO,
// device node or socket is refused with "<path>: not a regular file" and left untouched.
//
// On failure the result's error is "<path>: <the system's text>", for example
// "/home/anna/press7.tPRJ: No space left on device", with the path as the caller gave it.
// A failure before the rename leaves the target exactly as it was and removes the temporary
// file. If only the folder's fsync fails after the rename, the target already holds the whole
// new file, but the rename may not survive a power loss; that is reported as a failure (the
// error says so) so that the user can save again or check the disk. A folder whose file system
// cannot fsync folders (EINVAL) is not a failure.

#include "core/FileResult.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// Replaces (or creates) `path` with the pieces written one after the other.
FileStatus replaceFile(const std::string& path, std::span<const std::string_view> pieces);

FileStatus replaceFile(const std::string& path, std::string_view bytes);
FileStatus replaceFile(const std::string& path, std::span<const uint8_t> bytes);

// The file a save to `path` writes: `path` itself unless it is a symbolic link, else the end
// of the chain of links (relative targets taken against the link's folder). Fails on a loop
// or a chain longer than the system's limit for symbolic links.
FileResult<std::string> resolveSaveTarget(const std::string& path);

} // namespace tarvik
