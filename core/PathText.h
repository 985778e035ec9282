#pragma once
// Between file system paths and the program's UTF-8 texts. On Linux both are the same bytes;
// on Windows a path is wide characters, and std::string's own conversion would go through the
// 8-bit code page and lose every letter outside it ("C:\Users\Prüfstand Süd").

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik {

inline std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Path(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tarvik
