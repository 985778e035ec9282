#pragma once
// The windows made on first use, by one mechanism: each kind is registered once with how it is
// made; the first ask makes it, and it is kept (hidden, never destroyed, when it closes) until
// the program ends. The windows are children of the main window, so they are centred over it
// and destroyed with it. Most sessions never open most of them: they cost no start-up time.

#include <QWidget>

#include <functional>
#include <map>
#include <typeindex>
#include <typeinfo>

namespace tarvik {

class AppWindows {
public:
    // How a window of this kind is made and set up; it is asked once.
    template <typename Window> void add(std::function<Window*()> make)
    {
        m_entries[typeid(Window)].make = [make = std::move(make)]() -> QWidget* { return make(); };
    }

    // The window of this kind, made now when it is not there yet; null for a kind not added.
    template <typename Window> Window* get()
    {
        const auto found = m_entries.find(typeid(Window));
        if (found == m_entries.end())
            return nullptr;
        Entry& entry = found->second;
        if (!entry.window && entry.make)
            entry.window = entry.make();
        return static_cast<Window*>(entry.window);
    }

    // The window of this kind when it was made; null before.
    template <typename Window> Window* made() const
    {
        const auto found = m_entries.find(typeid(Window));
        return found == m_entries.end() ? nullptr : static_cast<Window*>(found->second.window);
    }

    // Every window made so far.
    template <typename Visit> void forEachMade(Visit visit) const
    {
        for (const auto& [kind, entry] : m_entries) {
            if (entry.window)
                visit(entry.window);
        }
    }

private:
    struct Entry {
        std::function<QWidget*()> make;
        QWidget* window = nullptr;
    };
    std::map<std::type_index, Entry> m_entries;
};

} // namespace tarvik
