#include "ui/SoundPlayer.h"

#include "ui/sound/SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tarvik {

namespace {

// Loaded at the first sound and kept; nothing when the module is missing.
SoundModuleEntry* soundModule()
{
    static SoundModuleEntry* entry = [] {
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(kSoundModuleFileName));
        return reinterpret_cast<SoundModuleEntry*>(module.resolve(kSoundModuleEntryName));
    }();
    return entry;
}

} // namespace

EffectSoundPlayer::EffectSoundPlayer(QObject* parent)
    : QObject(parent)
{
}

void EffectSoundPlayer::play(const QString& path)
{
    if (SoundModuleEntry* entry = soundModule())
        entry(path);
}

} // namespace tarvik
