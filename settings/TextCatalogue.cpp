/*
 * Holds the program's texts in one language and answers look-ups by entry index, by section and
 * key, or by control. load() reads each entry of the table from the language document, copies
 * message, standard and help file texts into their own fields, and keeps each text in m_texts at
 * its entry's index. Until the first load, look-ups answer from the table's defaults. Views handed
 * out after a load point into m_texts, so they must be fetched again after a reload.
 */
#include "TextCatalogue.h"

#include "settings/IniFileIo.h"

namespace tarvik {

// Only this kind needs filling here: text() takes the other defaults straight from the table,
// while standardTexts() hands out the struct itself. The kind is tested first because the member
// pointer is null in entries of other kinds.
TextCatalogue::TextCatalogue()
{
    for (const CatalogueEntry& entry : catalogueEntries())
        if (entry.target.kind == TextTargetKind::StandardText)
            m_standardTexts.*entry.target.standardText = entry.defaultText;
}

std::string_view TextCatalogue::text(size_t index) const
{
    const auto entries = catalogueEntries();
    if (index >= entries.size())
        return {};
    // m_texts has no elements before the first load, so it may be indexed only once m_loaded is
    // set.
    return m_loaded ? std::string_view(m_texts[index]) : entries[index].defaultText;
}

std::optional<std::string_view> TextCatalogue::text(std::string_view section, std::string_view key) const
{
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (iniNamesEqual(entries[i].section, section) && iniNamesEqual(entries[i].key, key))
            return text(i);
    return std::nullopt;
}

std::optional<std::string_view> TextCatalogue::captionOf(std::string_view window, std::string_view control) const
{
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The column is not compared, so a list answers with its first column entry: "#" for
        // LW_data in the main window.
        const TextTarget& target = entries[i].target;
        if (target.kind == TextTargetKind::Control && target.property == TextProperty::Caption
            && target.window == window && target.control == control)
            return text(i);
    }
    return std::nullopt;
}

void TextCatalogue::load(const IniDocument& language, ProgramSettings& settings)
{
    const auto entries = catalogueEntries();
    // Sizes the store to the table before anything is filled, so that entry i and text i keep the
    // same index.
    m_texts.assign(entries.size(), std::string());
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& entry = entries[i];
        std::string value = language.readString(entry.section, entry.key, entry.defaultText);
        switch (entry.target.kind) {
        case TextTargetKind::Message:
            m_messages.*entry.target.message = value;
            break;
        case TextTargetKind::StandardText:
            m_standardTexts.*entry.target.standardText = value;
            break;
        case TextTargetKind::HelpFileName:
            settings.helpFileName = value;
            break;
        case TextTargetKind::Control:
        case TextTargetKind::Drawn:
            break;
        }
        // Moved only after the switch, because its branches still copy from value.
        m_texts[i] = std::move(value);
    }
    m_loaded = true;
}

void loadTexts(const std::filesystem::path& languageFile, TextCatalogue& catalogue, ProgramSettings& settings)
{
    // empty() tests the path, not the file's content; without a path no file read is attempted.
    const IniDocument language = languageFile.empty() ? IniDocument() : iniDocumentOrEmpty(loadIniFile(languageFile));
    catalogue.load(language, settings);
}

} // namespace tarvik
