/*
 * Keeps pictures, notes and flags in parallel arrays indexed by slot, and checks each slot number,
 * so that one outside 0 to 3 reads as empty and writes nothing.
 */
#include "ReportPictureSlots.h"

// The pointer leads into the store, so a later setPicture on the same slot changes what it shows.
const tarvik::Picture* ReportPictureStore::picture(int slot) const
{
    if (!valid(slot) || m_pictures[static_cast<size_t>(slot)].isNull())
        return nullptr;
    return &m_pictures[static_cast<size_t>(slot)];
}

void ReportPictureStore::setPicture(int slot, const tarvik::Picture& picture)
{
    if (valid(slot))
        m_pictures[static_cast<size_t>(slot)] = picture.isNull() ? tarvik::Picture {} : picture;
}

QString ReportPictureStore::note(int slot) const
{
    return valid(slot) ? m_notes[static_cast<size_t>(slot)] : QString();
}

void ReportPictureStore::setNote(int slot, const QString& note)
{
    if (valid(slot))
        m_notes[static_cast<size_t>(slot)] = note;
}

bool ReportPictureStore::include(int slot) const
{
    return valid(slot) && m_include[static_cast<size_t>(slot)];
}

void ReportPictureStore::setInclude(int slot, bool include)
{
    if (valid(slot))
        m_include[static_cast<size_t>(slot)] = include;
}
