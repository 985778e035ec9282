#pragma once
// Units the program converts between.

namespace tarvik {

// Exactly, by definition of the inch.
inline constexpr double kMillimetresPerInch = 25.4;

} // namespace tarvik
