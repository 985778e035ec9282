#pragma once
// Times of measurement as the tools write them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// "2026-12-15T13:04:26Z" for 1797339866 seconds since 1970 UTC. Takes the years 0 to 9999;
// a time outside them gives an empty text.
std::string formatUtcIso8601(int64_t secondsSince1970);

// The seconds since 1970 of a text in exactly that form ("YYYY-MM-DDTHH:MM:SSZ", a real date
// of the years 0 to 9999); nothing for any other text.
std::optional<int64_t> parseUtcIso8601(std::string_view text);

// The seconds since 1970 UTC now, from the system clock.
int64_t secondsSince1970Now();

} // namespace tarvik
