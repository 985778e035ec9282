/*
 * Checks the table of program texts and the language files that override it. The loading tests
 * follow one path: bytes or a file path become an ini document, which goes into a catalogue and a
 * ProgramSettings together, and the texts are then read back by index, by section and key, or
 * through the ready-made message and standard-text structs. The English column of the table is the
 * yardstick, because whatever a file lacks has to come out as its default. The parameterised test
 * turns this round and holds the shipped files against the table.
 */
#include "language/TextCatalogue.h"

#include "core/MountingVerdict.h"

#include "settings/IniFileIo.h"
#include "settings/ProgramFiles.h"
#include "tests/settings/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

std::string str(std::optional<std::string_view> text)
{
    return text ? std::string(*text) : std::string("<none>");
}

TEST(TextCatalogue, ListsEachTextOnceGroupedBySection)
{
    const auto texts = catalogueTexts();
    std::set<std::pair<std::string, std::string>> ids;
    // A section enters this set when its first text is met. If the same section starts again after
    // another one, the insert fails, which is how a split block is noticed.
    std::set<std::string_view> sectionsDone;
    std::string_view section;
    for (const CatalogueText& each : texts) {
        SCOPED_TRACE(std::string(each.id.section) + "/" + std::string(each.id.key));
        // Names are compared without regard to case, as a language file is read.
        std::string lowerSection(each.id.section), lowerKey(each.id.key);
        // The loop takes pointers so that both strings are changed in place. Taking unsigned char
        // matters because std::tolower is undefined for negative values, which a plain char may
        // hold.
        for (std::string* name : { &lowerSection, &lowerKey })
            std::transform(name->begin(), name->end(), name->begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(ids.insert({ lowerSection, lowerKey }).second) << "listed twice";
        if (each.id.section != section) {
            EXPECT_TRUE(sectionsDone.insert(each.id.section).second) << "section not in one block";
            section = each.id.section;
        }
        // The expected index is the element's distance from the start of the table. This needs the
        // loop variable to be a reference into contiguous storage; with a copy, the subtraction
        // would mean nothing.
        EXPECT_EQ(catalogueIndex(each.id), static_cast<size_t>(&each - texts.data()));
        // Kind and pointer must agree in both directions: a Message text has a message member to
        // fill, and a text of another kind has none. The next line asks the same for standard
        // texts.
        EXPECT_EQ(each.kind == TextKind::Message, each.message != nullptr);
        EXPECT_EQ(each.kind == TextKind::StandardText, each.standardText != nullptr);
    }
    EXPECT_FALSE(catalogueIndex({ "HMI", "NoSuchKey" }));
    EXPECT_EQ(catalogueIndex({ "buttons", "OKBUTTONCAPTION" }), catalogueIndex({ "Buttons", "OKButtonCaption" }));
}

TEST(TextCatalogue, WithoutAFileEveryTextIsItsDefault)
{
    // Stays unloaded to the end of the test, to show which texts exist before any load: lookups by
    // section and key and the standard texts do, while the message struct is still empty.
    const TextCatalogue unloaded;
    TextCatalogue catalogue;
    ProgramSettings settings;
    EXPECT_FALSE(catalogue.isLoaded());
    EXPECT_EQ(catalogue.messages().noDeviceFound, "");

    // A path that does not exist still counts as loaded. The load then fills the messages and the
    // help file name from the defaults, so a program without its language file has all its texts.
    loadTexts("/nonexistent/Languages/English.ini", catalogue, settings);
    ASSERT_TRUE(catalogue.isLoaded());
    const auto texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(catalogue.text(i), texts[i].english) << texts[i].id.section << "/" << texts[i].id.key;
    EXPECT_EQ(str(catalogue.text({ "MainWindow", "SafetyDistanceLabel" })), "Safety Distance");
    EXPECT_EQ(str(unloaded.text({ "CalculatorWindow", "VLCText" })), "Vertical Light Curtain");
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
    // The element type is spelled out because one pointer is to a const catalogue and the other is
    // not, so a plain braced list would have no single type to deduce.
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
    const auto texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Exactly one entry may differ from its default. Walking the whole table also catches a
        // load that writes the value to a neighbouring index.
        const bool isFile = texts[i].id.section == "MainMenu" && texts[i].id.key == "File";
        EXPECT_EQ(catalogue.text(i), isFile ? "Soubor" : texts[i].english) << i;
    }
}

TEST(TextCatalogue, LooksUpLikeTheProfileFunctions)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    catalogue.load(IniDocument::fromBytes("[calculatorwindow]\n"
                                          "stoptimelabel=\n"
                                          "[buttons]\n"
                                          "okbuttoncaption=  \"Jawohl\"  \n"
                                          "[HMI]\n"
                                          "InvalidFileText=Kaputt\n"),
        settings);
    // A present key with an empty value gives an empty text; quotes around a value go.
    EXPECT_EQ(str(catalogue.text({ "CalculatorWindow", "StopTimeLabel" })), "");
    EXPECT_EQ(str(catalogue.text({ "Buttons", "OKButtonCaption" })), "Jawohl");
    EXPECT_EQ(str(catalogue.text({ "buttons", "OKBUTTONCAPTION" })), "Jawohl");
    EXPECT_EQ(catalogue.messages().invalidFile, "Kaputt");
    // The file has an [HMI] section but no help file name in it, so defaults apply key by key and
    // not section by section.
    EXPECT_EQ(settings.helpFileName, "user_manual_en.pdf");
    EXPECT_FALSE(catalogue.text({ "HMI", "NoSuchKey" }));
}

TEST(TextCatalogue, AReloadRestoresDefaultsForMissingKeys)
{
    // One catalogue and one settings object take both loads. The second file holds only File, so
    // New, the close query and the help file name must return to English; otherwise a change of
    // language would leave German texts among the new ones.
    TextCatalogue catalogue;
    ProgramSettings settings;
    catalogue.load(IniDocument::fromBytes("[MainMenu]\nFile=Datei\nNew=Neu\n[HMI]\nHelpFileName=de.pdf\n"
                                          "CloseQueryText=Beenden?\n"),
        settings);
    EXPECT_EQ(settings.helpFileName, "de.pdf");
    catalogue.load(IniDocument::fromBytes("[MainMenu]\nFile=Soubor\n"), settings);
    EXPECT_EQ(str(catalogue.text({ "MainMenu", "File" })), "Soubor");
    EXPECT_EQ(str(catalogue.text({ "MainMenu", "New" })), "&New");
    EXPECT_EQ(catalogue.messages().closeQuery, "Are you sure you want to quit? All data will be lost!");
    EXPECT_EQ(settings.helpFileName, "user_manual_en.pdf");
}

// (section, key) pairs of the catalogue, lower-cased sections and keys as a file would hold them.
std::set<std::pair<std::string, std::string>> catalogueKeys()
{
    std::set<std::pair<std::string, std::string>> keys;
    for (const CatalogueText& each : catalogueTexts())
        keys.insert({ std::string(each.id.section), std::string(each.id.key) });
    return keys;
}

class ShippedLanguage : public ::testing::TestWithParam<const char*> { };

TEST_P(ShippedLanguage, ListsExactlyTheCataloguesKeys)
{
    const fs::path file = fs::path(TARVIK_LANGUAGES_SOURCE_DIR) / (std::string(GetParam()) + ".ini");
    // The result is asserted before the document is used, and existed is asked for besides ok(),
    // so a wrong directory stops the test here instead of giving a list of missing keys.
    const FileResult<IniFileContents> read = loadIniFile(file);
    ASSERT_TRUE(read.ok() && read.value().existed) << file;
    const IniDocument& document = read.value().document;
    EXPECT_NE(document.encoding(), IniEncoding::Cp1250) << "shipped files are Unicode";

    std::set<std::pair<std::string, std::string>> fileKeys;
    for (const IniDocument::KeyName& name : document.keyNames()) {
        if (name.key.starts_with(";"))
            continue; // a comment
        EXPECT_TRUE(name.hasValue) << name.section << "/" << name.key;
        // Collected in a set whose insert reports a repeated key. Such a key would otherwise
        // vanish in the comparison below, since a set keeps one of each.
        EXPECT_TRUE(fileKeys.insert({ name.section, name.key }).second) << "twice: " << name.section << "/" << name.key;
    }
    // Compares in both directions and with exact spelling: a missing key, a surplus key and one
    // that differs only in case each fail, although lookups ignore case.
    EXPECT_EQ(fileKeys, catalogueKeys());

    // Every text is there and not empty.
    for (const CatalogueText& each : catalogueTexts())
        EXPECT_FALSE(document.readString(each.id.section, each.id.key, "").empty()) << each.id.key;

    // The build puts a copy beside the programs.
    const fs::path copy = fs::path(TARVIK_LANGUAGES_RUNTIME_DIR) / file.filename();
    // Compares the whole contents, so an outdated copy in the runtime directory fails as well as a
    // missing one.
    EXPECT_EQ(test::readFile(copy), test::readFile(file));
}

// Each value is a file name without ".ini". A further language is checked only once its name is
// added here.
INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::Values("English", "Deutsch"));

TEST(TextCatalogue, EnglishFileHoldsTheDefaults)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    loadTexts(fs::path(TARVIK_LANGUAGES_SOURCE_DIR) / "English.ini", catalogue, settings);
    const auto texts = catalogueTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(catalogue.text(i), texts[i].english) << texts[i].id.key;
}

TEST(TextCatalogue, GermanFileTranslates)
{
    TextCatalogue catalogue;
    ProgramSettings settings;
    // The first argument is the path of a program next to the language directory. With a runtime
    // directory of /b/Languages it is /b/tarvik, from which languageFilePath has to find the
    // German file.
    loadTexts(languageFilePath(fs::path(TARVIK_LANGUAGES_RUNTIME_DIR).parent_path() / "tarvik", "Deutsch"), catalogue,
        settings);
    EXPECT_EQ(str(catalogue.text({ "MainMenu", "Open" })), "Ö&ffnen");
    EXPECT_EQ(catalogue.messages().closeQuery, "Möchten Sie das Programm wirklich beenden? Alle Daten gehen verloren!");
    EXPECT_EQ(str(catalogue.text({ "DevicesWindow", "VLCText" })), "Vertikaler Lichtvorhang");
    EXPECT_EQ(
        catalogue.standardTexts().verdictFail, "NICHT BESTANDEN: montiert %1 mm < gefordert %2 mm (%3 mm zu nah)");
}

TEST(TextCatalogue, LanguageFilesInOtherEncodings)
{
    test::ScratchDir dir;
    const std::u16string utf16 = u"[MainMenu]\r\nFile=Größe\r\n";
    std::string bytes = "\xFF\xFE";
    // Writes each unit low byte first, matching the FF FE mark: ö is 00F6 and becomes F6 00.
    for (char16_t unit : utf16) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    // The Windows-1250 row has no mark, and its 9A cannot begin a UTF-8 character, so the reader
    // has to fall back to the code page. The junk row gives its length, 4 + 9 = 13 bytes, because
    // its leading zero byte would end an ordinary C string at once. It yields no usable key, hence
    // the default text.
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
        test::writeFile(dir.path() / "x.ini", c.bytes);
        TextCatalogue catalogue;
        ProgramSettings settings;
        loadTexts(dir.path() / "x.ini", catalogue, settings);
        EXPECT_EQ(str(catalogue.text({ "MainMenu", "File" })), c.expected);
    }
}

} // namespace
