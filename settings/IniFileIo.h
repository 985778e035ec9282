#pragma once
// Reading an INI file from disk and writing it back safely.

#include "core/FileResult.h"
#include "settings/IniDocument.h"

#include <filesystem>
#include <string>

namespace tarvik {

// What a file held. A missing file is an empty document, as the profile functions see it;
// `existed` tells the two apart for callers that care.
struct IniFileContents {
    IniDocument document;
    bool existed = false;
};

// Fails when the file exists but cannot be read (a folder, no permission, a read error:
// "the existing file cannot be read") or is larger than kMaxIniFileBytes ("the existing file
// is larger than a settings file can be"); it is not read then. Readers that go on with empty
// settings use iniDocumentOrEmpty.
FileResult<IniFileContents> loadIniFile(const std::filesystem::path& file);

// The document read, or an empty one when reading failed.
IniDocument iniDocumentOrEmpty(const FileResult<IniFileContents>& loaded);

// Replaces `file` with the document through replaceFile (core/AtomicFile.h), so the old file
// stays whole when the write fails (read-only file or folder, full disk). A settings file that
// is a symbolic link keeps the link; the file it points to gets the new content.
// The error is "<file>: <the system's reason>".
FileStatus saveIniFile(const std::filesystem::path& file, const IniDocument& document);

} // namespace tarvik
