#include "ui/sound/SoundModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void tarvik_play_sound(const QString& path)
{
    // One effect for the program's life, deleted with the application.
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return; // no default sound in its place
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (effect->source() != source)
        effect->setSource(source); // loads in the background; play() waits for it
    effect->play();
}

static_assert(std::is_same_v<decltype(tarvik_play_sound), tarvik::SoundModuleEntry>);
