/*
 * Checks how built-in default texts and a language file combine in a TextCatalogue, from the table
 * of entries to the files in the languages folder. Most tests take one path: a document, from
 * bytes or from a file, is loaded into a catalogue and a ProgramSettings, and then the texts are
 * read back by index, by section and key, by window and control, or as grouped messages. The index
 * given to text() is the position in catalogueEntries(), so both must keep the same order. Loading
 * also sets the help file name in the settings, which is why the two objects travel together.
 */
#include "settings/TextCatalogue.h"

#include "core/MountingVerdict.h"

#include "TestFiles.h"
#include "settings/IniFileIo.h"
#include "settings/ProgramFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

std::string str(std::optional<std::string_view> text)
{
    return text ? std::string(*text) : std::string("<none>");
}

TEST(TextCatalogue, HasTheLookupsInLoadingOrder)
{
    const auto entries = catalogueEntries();
    // 329 is the sum of the section counts below. ASSERT stops the test here on a mismatch,
    // because the loop that follows indexes entries up to that sum.
    ASSERT_EQ(entries.size(), 329u);
    const std::vector<std::pair<std::string_view, size_t>> sections = {
        { "MainMenu", 21 },
        { "MainWindow", 28 },
        { "HMI", 19 },
        { "Files", 14 },
        { "Buttons", 6 },
        { "DevicesWindow", 29 },
        { "CalculatorWindow", 32 },
        { "ImagesWindow", 15 },
        { "SettingsWindow", 18 },
        { "AboutWindow", 1 },
        { "Standards", 12 },
        { "ChartWindow", 21 },
        { "MachineHistory", 46 },
        { "InputChecks", 1 },
        { "Import", 4 },
        { "Report", 62 },
    };
    size_t index = 0;
    // The index runs on across sections: MainMenu takes 0 to 20, MainWindow 21 to 48. An entry
    // added to a section needs its count and the total raised together.
    for (const auto& [section, count] : sections) {
        SCOPED_TRACE(std::string(section));
        for (size_t i = 0; i < count; ++i, ++index)
            EXPECT_EQ(entries[index].section, section) << index;
    }
    // Every window target is unique, so no control gets two texts for one property.
    std::set<std::tuple<std::string_view, std::string_view, TextProperty, int>> targets;
    for (const CatalogueEntry& entry : entries) {
        if (entry.target.kind != TextTargetKind::Control)
            continue;
        // Property and column are part of the identity, so a caption and a hint on one control, or
        // two columns of one list, are different targets. insert() gives false in `second` for a
        // repeat.
        const bool unique
            = targets.insert({ entry.target.window, entry.target.control, entry.target.property, entry.target.column })
                  .second;
        EXPECT_TRUE(unique) << entry.section << "/" << entry.key;
    }
}

TEST(TextCatalogue, WithoutAFileEveryTextIsItsDefault)
{
    // Stays unloaded to the end, for comparison with the loaded catalogue in the last loop.
    const TextCatalogue unloaded;
    TextCatalogue catalogue;
    ProgramSettings settings;
    EXPECT_FALSE(catalogue.isLoaded());
    // Before a load the message texts are empty rather than defaults, unlike the standard texts
    // checked at the end.
    EXPECT_EQ(catalogue.messages().noDeviceFound, "");

    // A path that does not exist is no failure: the catalogue still becomes loaded, with each
    // entry at its default.
    loadTexts("/nonexistent/Languages/English.ini", catalogue, settings);
    ASSERT_TRUE(catalogue.isLoaded());
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(catalogue.text(i), entries[i].defaultText) << entries[i].section << "/" << entries[i].key;
    EXPECT_EQ(str(catalogue.captionOf("MainForm", "Label14")), "Safety Distance");
    EXPECT_EQ(str(catalogue.captionOf("CalcForm", "Label3")), "Vertical Light Curtain");
    EXPECT_EQ(str(catalogue.captionOf("CalcForm", "Label4")), "Horizontal Light Curtain");
    // The help file name comes from the language texts too, but is delivered into the settings.
    EXPECT_EQ(settings.helpFileName, "user_manual_en.pdf");

    const MessageTexts& m = catalogue.messages();
    EXPECT_EQ(m.noDeviceFound, "No Tarvik device found!");
    EXPECT_EQ(m.newMeasurement, "Are you sure you want to start a new measurement? All data will be lost!");
    EXPECT_EQ(m.closeQuery, "Are you sure you want to quit? All data will be lost!");
    EXPECT_EQ(m.deleteAllValuesQuery, "Are you sure you want to delete all values?");
    EXPECT_EQ(m.deviceReady, "Tarvik Device ready.");
    EXPECT_EQ(m.deviceShouldBeCalibrated, "Device should be calibrated!");
    EXPECT_EQ(m.deviceConnected, "Tarvik Device found...");
    EXPECT_EQ(m.driversInstall,
        "Please make sure the Tarvik device is connected. After installation unplug and plug the Tarvik device again.");
    EXPECT_EQ(m.invalidFile, "Invalid/Corrupted file!");

    // The verdict's sentences are the ones the model's tools print, and a catalogue that was
    // never loaded has them too.
    const VerdictTexts verdict;
    for (const TextCatalogue* each : std::initializer_list<const TextCatalogue*> { &catalogue, &unloaded }) {
        EXPECT_EQ(each->standardTexts().verdictPass, verdict.pass);
        EXPECT_EQ(each->standardTexts().verdictFail, verdict.fail);
        EXPECT_EQ(each->standardTexts().noBrakeMonitorCaption, "No brake monitor (Tbm = 20 % of T)");
    }
}

TEST(TextCatalogue, AFileChangesOnlyWhatItHolds)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    catalogue.load(IniDocument::fromBytes("[MainMenu]\nFile=Soubor\n"), settings);
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Exactly one entry may differ. Section and key are both compared because a key name alone
        // need not be unique across sections.
        const bool isFile = entries[i].section == "MainMenu" && entries[i].key == "File";
        EXPECT_EQ(catalogue.text(i), isFile ? "Soubor" : entries[i].defaultText) << i;
    }
}

TEST(TextCatalogue, LooksUpLikeTheProfileFunctions)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    // The names are in another case than the catalogue's, and one value has blanks and quotes
    // around it. The lookup ignores case, drops the outer blanks and one pair of quotes, and
    // treats an empty value as a text of its own, not as a missing key.
    catalogue.load(IniDocument::fromBytes("[calculatorwindow]\n"
                                          "stoptimelabel=\n"
                                          "[buttons]\n"
                                          "okbuttoncaption=  \"Jawohl\"  \n"
                                          "[HMI]\n"
                                          "InvalidFileText=Kaputt\n"),
        settings);
    // An empty value empties all six targets of the key.
    for (const char* label : { "Label12", "Label25", "Label18", "Label26", "Label48", "Label50" })
        EXPECT_EQ(str(catalogue.captionOf("CalcForm", label)), "") << label;
    // A key listed for several targets gives all of them the same text.
    EXPECT_EQ(str(catalogue.captionOf("devselectform", "Button_OK")), "Jawohl");
    EXPECT_EQ(str(catalogue.captionOf("imagesform", "Button1")), "Jawohl");
    EXPECT_EQ(str(catalogue.captionOf("SettingsForm", "Button3")), "Jawohl");
    // The case of the names does not matter on the asking side either.
    EXPECT_EQ(str(catalogue.text("buttons", "OKBUTTONCAPTION")), "Jawohl");
    EXPECT_EQ(catalogue.messages().invalidFile, "Kaputt");
    // The [HMI] section is present but lacks the help file key, so the default applies key by key,
    // not section by section.
    EXPECT_EQ(settings.helpFileName, "user_manual_en.pdf");
    // An unknown key gives no value, which a caller can tell from an empty text.
    EXPECT_FALSE(catalogue.text("HMI", "NoSuchKey"));
}

TEST(TextCatalogue, AReloadRestoresDefaultsForMissingKeys)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    catalogue.load(IniDocument::fromBytes("[MainMenu]\nFile=Datei\nNew=Neu\n[HMI]\nHelpFileName=de.pdf\n"
                                          "CloseQueryText=Beenden?\n"),
        settings);
    EXPECT_EQ(settings.helpFileName, "de.pdf");
    // The second document lacks New and the whole [HMI] section. Their German texts must not
    // survive, or switching languages would leave a mixture.
    catalogue.load(IniDocument::fromBytes("[MainMenu]\nFile=Soubor\n"), settings);
    EXPECT_EQ(str(catalogue.text("MainMenu", "File")), "Soubor");
    EXPECT_EQ(str(catalogue.text("MainMenu", "New")), "&New");
    EXPECT_EQ(catalogue.messages().closeQuery, "Are you sure you want to quit? All data will be lost!");
    // The settings object is reused as well, so the default has to be written over "de.pdf", not
    // just left alone.
    EXPECT_EQ(settings.helpFileName, "user_manual_en.pdf");
}

// (section, key) pairs of the catalogue, lower-cased sections and keys as a file would hold them.
std::set<std::pair<std::string, std::string>> catalogueKeys()
{
    // A set, because a key listed for several targets stands in the catalogue several times but
    // once in a file.
    std::set<std::pair<std::string, std::string>> keys;
    for (const CatalogueEntry& entry : catalogueEntries())
        keys.insert({ std::string(entry.section), std::string(entry.key) });
    return keys;
}

// The parameter is the file's name without ".ini".
class ShippedLanguage : public ::testing::TestWithParam<const char*> { };

TEST_P(ShippedLanguage, ListsExactlyTheCataloguesKeys)
{
    const fs::path file = fs::path(TARVIK_LANGUAGES_SOURCE_DIR) / (std::string(GetParam()) + ".ini");
    const FileResult<IniFileContents> read = loadIniFile(file);
    // Success of the read and existence of the file are separate answers, so both are required;
    // otherwise an absent file would be judged as an empty one. ASSERT, because everything below
    // uses the document.
    ASSERT_TRUE(read.ok() && read.value().existed) << file;
    const IniDocument& document = read.value().document;
    EXPECT_NE(document.encoding(), IniEncoding::Cp1250) << "shipped files are Unicode";

    std::set<std::pair<std::string, std::string>> fileKeys;
    for (const IniDocument::KeyName& name : document.keyNames()) {
        // The document reports comment lines as keys that start with a semicolon, and these have
        // no counterpart in the catalogue.
        if (name.key.starts_with(";"))
            continue; // a comment
        EXPECT_TRUE(name.hasValue) << name.section << "/" << name.key;
        // insert() fails for a pair already seen, which catches a key written twice; the set
        // comparison below could not notice it.
        EXPECT_TRUE(fileKeys.insert({ name.section, name.key }).second) << "twice: " << name.section << "/" << name.key;
    }
    // Equality works both ways: a key missing from the file fails, and so does one the catalogue
    // does not know.
    EXPECT_EQ(fileKeys, catalogueKeys());

    // Every text is there and not empty.
    for (const CatalogueEntry& entry : catalogueEntries())
        EXPECT_FALSE(document.readString(entry.section, entry.key, "").empty()) << entry.key;

    // The build puts a copy beside the programs.
    const fs::path copy = fs::path(TARVIK_LANGUAGES_RUNTIME_DIR) / file.filename();
    // Compared byte for byte, so an outdated copy fails even if its keys are the same.
    EXPECT_EQ(test::readFile(copy), test::readFile(file));
}

// A further language is covered by all the checks above once its name is added here.
INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::Values("English", "Deutsch"));

TEST(TextCatalogue, EnglishFileHoldsTheDefaults)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    // Ties the file to the defaults in the code: a changed default needs the same change in
    // English.ini, and the reverse.
    loadTexts(fs::path(TARVIK_LANGUAGES_SOURCE_DIR) / "English.ini", catalogue, settings);
    const auto entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(catalogue.text(i), entries[i].defaultText) << entries[i].key;
}

TEST(TextCatalogue, GermanFileTranslates)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    // The path handed over lies beside the languages folder, not in it, so this also tests that
    // languageFilePath finds the folder and completes the file name.
    loadTexts(languageFilePath(fs::path(TARVIK_LANGUAGES_RUNTIME_DIR).parent_path() / "tarvik", "Deutsch"), catalogue,
        settings);
    EXPECT_EQ(str(catalogue.text("MainMenu", "Open")), "Ö&ffnen");
    EXPECT_EQ(catalogue.messages().closeQuery, "Möchten Sie das Programm wirklich beenden? Alle Daten gehen verloren!");
    EXPECT_EQ(str(catalogue.captionOf("devselectform", "Label1")), "Vertikaler Lichtvorhang");
    // The placeholders %1, %2 and %3 have to be in the translation too, since the numbers are put
    // in there.
    EXPECT_EQ(
        catalogue.standardTexts().verdictFail, "NICHT BESTANDEN: montiert %1 mm < gefordert %2 mm (%3 mm zu nah)");
}

TEST(TextCatalogue, LanguageFilesInOtherEncodings)
{
    test::ScratchDir dir;
    const std::u16string utf16 = u"[MainMenu]\r\nFile=Größe\r\n";
    // FF FE is the byte order mark of little-endian UTF-16. The loop then writes the low byte of
    // each unit first: G, 0x0047, becomes 47 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : utf16) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    // The Windows-1250 bytes 9A and E8 are not valid UTF-8, so they have to be read as š and č.
    // The junk case gives its length, 13, because it starts with a zero byte and would otherwise
    // be an empty string; it holds no complete section, so the default &File is expected.
    const struct {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        { "UTF-16 LE", bytes, "Größe" },
        { "UTF-8 with mark", "\xEF\xBB\xBF[MainMenu]\nFile=Größe\n", "Größe" },
        { "Windows-1250", "[MainMenu]\nFile=Soubor \x9A\xE8\n", "Soubor šč" },
        { "junk", std::string("\x00\xFF\xFE\x01[MainMenu", 13), "&File" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round replaces the same file, and with a fresh catalogue no text of the round
        // before can make a case pass.
        test::writeFile(dir.path() / "x.ini", c.bytes);
        TextCatalogue catalogue;
        ProgramSettings settings;
        loadTexts(dir.path() / "x.ini", catalogue, settings);
        EXPECT_EQ(str(catalogue.text("MainMenu", "File")), c.expected);
    }
}

} // namespace
