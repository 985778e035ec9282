#pragma once
// Plays a sound file and returns at once; a missing or unplayable file plays nothing and
// reports nothing, and a second play stops the first sound. Tests replace it.

#include <QObject>
#include <QString>

namespace tarvik {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

// The desktop's sound output through QSoundEffect (wave files), in the module tarvik-sound
// (ui/sound/SoundModule.h) that the first sound loads. Without the module it plays nothing.
class EffectSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit EffectSoundPlayer(QObject* parent = nullptr);
    void play(const QString& path) override;
};

} // namespace tarvik
