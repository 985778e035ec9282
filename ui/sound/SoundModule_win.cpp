// The sound output on Windows: PlaySoundW plays the wave file in the background. A new sound
// stops the one playing; a missing or unplayable file plays nothing (no default sound).

#include "ui/sound/SoundModule.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <mmsystem.h>

extern "C" Q_DECL_EXPORT void tarvik_play_sound(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ::PlaySoundW(nullptr, nullptr, 0); // stops the sound playing
        return;
    }
    const std::wstring file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    ::PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT | SND_FILENAME);
}

static_assert(std::is_same_v<decltype(tarvik_play_sound), tarvik::SoundModuleEntry>);
