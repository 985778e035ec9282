#pragma once
// How a window asks the language catalogue for one of its texts: section, key and the built-in
// English default; the answer is the loaded text (the default when the file lacks the key).

#include <QString>

#include <functional>

namespace tarvik {

using TextLookup = std::function<QString(const char* section, const char* key, const char* defaultText)>;

// The built-in defaults alone, as before any language file is read.
inline QString defaultText(const char*, const char*, const char* defaultText)
{
    return QString::fromUtf8(defaultText);
}

} // namespace tarvik
