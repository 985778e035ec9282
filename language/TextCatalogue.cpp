/*
 * Finds texts by id or index and replaces the built-in English with the texts of a language file.
 * The table of catalogueTexts() sets the order: a text's index there is also its index among the
 * loaded strings, so an id is first turned into an index and then read. Until the first load,
 * lookups answer straight from the table; afterwards they answer from the catalogue's own strings.
 * A load goes once through the table and, besides filling those strings, copies some texts into
 * the message and standard structs and one into the settings. Views handed out after a load end
 * with the next one.
 */
#include "TextCatalogue.h"

#include "settings/IniFileIo.h"

namespace tarvik {

// A linear search that returns the first row whose section and key both match. Both are needed,
// because keys such as WindowCaption occur in several sections. Case is ignored: { "mainmenu",
// "new" } matches the second row and gives 1. An unknown id goes through the whole table, so code
// that asks for a text often does better to keep the index.
std::optional<size_t> catalogueIndex(TextId id)
{
    const auto texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        if (iniNamesEqual(texts[i].id.section, id.section) && iniNamesEqual(texts[i].id.key, id.key))
            return i;
    return std::nullopt;
}

// Only the standard texts get their English defaults here, since standardTexts() hands out the
// struct itself and has no fallback. The message struct stays empty, while text() needs no copy
// because it reads the table until something is loaded.
TextCatalogue::TextCatalogue()
{
    for (const CatalogueText& each : catalogueTexts())
        if (each.kind == TextKind::StandardText)
            m_standardTexts.*each.standardText = each.english;
}

// An index past the end gives an empty view, which a caller cannot tell from a text whose
// translation is empty. After a load the view points into m_texts, so it must not be kept across
// the next load; the English views before the first load stay valid.
std::string_view TextCatalogue::text(size_t index) const
{
    const auto texts = catalogueTexts();
    if (index >= texts.size())
        return {};
    // Before the first load m_texts has no elements, so the flag must be tested before indexing.
    // After it the vector has one string per row, and the range check above covers both cases.
    return m_loaded ? std::string_view(m_texts[index]) : texts[index].english;
}

// Unlike the lookup by index, this one keeps an unknown id apart from an empty text: the first
// gives nullopt, the second an optional that holds an empty view.
std::optional<std::string_view> TextCatalogue::text(TextId id) const
{
    if (const std::optional<size_t> index = catalogueIndex(id))
        return text(*index);
    return std::nullopt;
}

// Each string is read with the row's English as its default, never with the text held before, so
// loads do not build on each other and may follow in any order. The structs are written in place:
// references from messages() and standardTexts() stay valid and show the new texts, whereas views
// from text() do not survive.
void TextCatalogue::load(const IniDocument& language, ProgramSettings& settings)
{
    const auto texts = catalogueTexts();
    // Gives m_texts one empty string per row, so the loop can assign by index and the size rule
    // that text() relies on holds. The strings of an earlier load are dropped here.
    m_texts.assign(texts.size(), std::string());
    for (size_t i = 0; i < texts.size(); ++i) {
        const CatalogueText& each = texts[i];
        std::string value = language.readString(each.id.section, each.id.key, each.english);
        // All kinds are listed and there is no default label, so a compiler that warns about
        // unhandled enumerators points here when a kind is added. Captions, hints and drawn texts
        // have no second home: they are kept only in m_texts and fetched through text().
        switch (each.kind) {
        case TextKind::Message:
            m_messages.*each.message = value;
            break;
        case TextKind::StandardText:
            m_standardTexts.*each.standardText = value;
            break;
        case TextKind::HelpFileName:
            // This writes to the caller's settings and not to the catalogue. It happens on every
            // load, so a name set there before is lost; without the key in the language file it
            // becomes user_manual_en.pdf.
            settings.helpFileName = value;
            break;
        case TextKind::Caption:
        case TextKind::Hint:
        case TextKind::Drawn:
            break;
        }
        // The move has to come after the switch, whose cases copy from value; moved earlier, they
        // would copy a string with unspecified contents.
        m_texts[i] = std::move(value);
    }
    // Set only when every string is in place. If an allocation throws during the first load, the
    // flag is still false and text() goes on answering with the built-in English.
    m_loaded = true;
}

// Returns nothing and reports no failure: a file that cannot be read ends in the same state as an
// empty one, with every text in English and isLoaded() true. A caller that wants to tell the user
// about a bad language file has to check it separately.
void loadTexts(const std::filesystem::path& languageFile, TextCatalogue& catalogue, ProgramSettings& settings)
{
    // An empty path skips the file access altogether. The empty document it yields has no keys, so
    // each read in load() falls back to its default; MainMenu/File, for example, becomes "&File".
    const IniDocument language = languageFile.empty() ? IniDocument() : iniDocumentOrEmpty(loadIniFile(languageFile));
    catalogue.load(language, settings);
}

} // namespace tarvik
