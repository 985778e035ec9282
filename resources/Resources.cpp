/*
 * Probes one glyph to stand for the whole compiled-in set.
 */
#include "resources/Resources.h"

#include <QFile>

namespace tarvik {

bool resourcesAvailable()
{
    return QFile::exists(QStringLiteral(":/glyphs/start_up.svg"));
}

} // namespace tarvik
