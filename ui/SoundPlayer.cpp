#include "ui/SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tarvik {

EffectSoundPlayer::EffectSoundPlayer(QObject* parent)
    : QObject(parent)
    , m_effect(new QSoundEffect(this))
{
}

void EffectSoundPlayer::play(const QString& path)
{
    m_effect->stop();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return; // no default sound in its place
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (m_effect->source() != source)
        m_effect->setSource(source); // loads in the background; play() waits for it
    m_effect->play();
}

} // namespace tarvik
