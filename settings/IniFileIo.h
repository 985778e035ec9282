#pragma once
// Reading an INI file from disk and writing it back safely.

#include "settings/IniDocument.h"

#include <filesystem>
#include <string>

namespace tarvik {

enum class IniLoadStatus {
    Loaded,
    Missing,    // no such file: an empty document, as the profile functions see it
    Unreadable, // exists but cannot be read (a folder, no permission, a read error)
    TooLarge,   // larger than kMaxIniFileBytes; not read
};

struct IniLoadResult {
    IniDocument document; // empty unless Loaded
    IniLoadStatus status = IniLoadStatus::Missing;
};

// Never fails; whatever goes wrong gives an empty document and says why.
IniLoadResult loadIniFile(const std::filesystem::path& file);

struct IniSaveResult {
    bool ok = false;
    std::string error; // "<file>: <the system's reason>" when !ok
};

// Replaces `file` with the document through replaceFile (core/AtomicFile.h), so the old file
// stays whole when the write fails (read-only file or folder, full disk). A settings file that
// is a symbolic link keeps the link; the file it points to gets the new content.
IniSaveResult saveIniFile(const std::filesystem::path& file, const IniDocument& document);

} // namespace tarvik
