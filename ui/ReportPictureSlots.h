#pragma once
// The four report picture slots as the file commands see them: a picture (or none), a note
// and an "Include in report" flag per slot. The pictures dialog keeps them; until it offers
// them, ReportPictureStore keeps them in memory so that a project's pictures, notes and flags
// survive Open and Save as.

#include "core/Picture.h"

#include <QString>

#include <array>

class ReportPictureSlots {
public:
    static constexpr int Count = 4;
    virtual ~ReportPictureSlots() = default;
    // Null for an empty slot; slots are 0 to 3.
    virtual const tarvik::Picture* picture(int slot) const = 0;
    // A null picture empties the slot.
    virtual void setPicture(int slot, const tarvik::Picture& picture) = 0;
    virtual QString note(int slot) const = 0;
    virtual void setNote(int slot, const QString& note) = 0;
    virtual bool include(int slot) const = 0;
    virtual void setInclude(int slot, bool include) = 0;
};

class ReportPictureStore : public ReportPictureSlots {
public:
    const tarvik::Picture* picture(int slot) const override;
    void setPicture(int slot, const tarvik::Picture& picture) override;
    QString note(int slot) const override;
    void setNote(int slot, const QString& note) override;
    bool include(int slot) const override;
    void setInclude(int slot, bool include) override;

private:
    static bool valid(int slot) { return slot >= 0 && slot < Count; }
    std::array<tarvik::Picture, Count> m_pictures;
    std::array<QString, Count> m_notes;
    std::array<bool, Count> m_include {};
};
