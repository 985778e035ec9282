#pragma once
// The sound output as a module that the window loads at its first sound, so that starting the
// program does not load Qt Multimedia and the thirty-odd libraries behind it (PulseAudio,
// codecs). The module "tarvik-sound.so" ("tarvik-sound.dll" on Windows) lies beside the programs and exports one C
// symbol.

#include <QString>

namespace tarvik {

// Stops the sound playing, then plays `path` (a wave file) in the background; a missing or
// unplayable file plays nothing and reports nothing.
using SoundModuleEntry = void(const QString& path);
inline constexpr const char* kSoundModuleFileName = "tarvik-sound";
inline constexpr const char* kSoundModuleEntryName = "tarvik_play_sound";

} // namespace tarvik
