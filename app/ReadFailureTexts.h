#pragma once
// The sentences that tell a person why a project file could not be read, and the Open
// command's message naming the file. Texts come from the language catalogue, section "Files".

#include "project/ReadFailure.h"

#include <QString>

#include <functional>
#include <string>
#include <system_error>

namespace tarvik {

// Looks a text up in the language catalogue: section, key, English default.
using CatalogueLookup = std::function<QString(const char* section, const char* key, const char* defaultText)>;

// "The file ends too early: it is incomplete or not a project file." and its siblings.
QString readFailureReason(tarvik::ReadFailure failure, const CatalogueLookup& text);

// The Open command's error: the file's native path, then the reason for a reader's failure
// (its text and, where the system refused, the system's code).
QString openFailureMessage(
    const QString& path, const std::string& readerError, std::error_code systemError, const CatalogueLookup& text);

} // namespace tarvik
