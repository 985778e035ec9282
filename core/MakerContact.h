#pragma once
// The maker's addresses, where the settings file names no others.

#include <string_view>

namespace tarvik {

inline constexpr std::string_view kDefaultMakerWebAddress = "https://www.tarvik.example";
inline constexpr std::string_view kDefaultMakerEmail = "support@tarvik.example";
// The web address as the report prints it, without its scheme.
inline constexpr std::string_view kDefaultMakerWebHost = kDefaultMakerWebAddress.substr(sizeof("https://") - 1);

} // namespace tarvik
