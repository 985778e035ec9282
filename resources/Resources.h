#pragma once
// The compiled-in pictures are available under ":/devices", ":/beacon" and ":/glyphs" in every
// program that links tarvik_resources.

namespace tarvik {

// True when the compiled-in pictures are registered.
bool resourcesAvailable();

} // namespace tarvik
