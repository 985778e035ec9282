// The report in English or German whatever the window's language: its texts from the language
// files, its dates in that language's locale.

#include "report/ReportLanguage.h"
#include "report/ReportTextKeys.h"
#include "report/TestReport.h"
#include "settings/IniFileIo.h"
#include "settings/ProgramSettings.h"

#include "PdfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Checks that the report's texts and dates follow the language chosen for the report. The tests
// load the English and German language files and walk the shared table of text keys, comparing
// each text with the one built into ReportTexts. A look-up made from a loaded file feeds
// reportTextsFrom, and the last test sends the result through the PDF writer and reads the saved
// file back as text. A look-up refers to its document and returns a view of one shared buffer, so
// the document must outlive it and each result must be used before the next call.
IniDocument languageFile(std::string_view name)
{
    const fs::path path = fs::path(TARVIK_LANGUAGES_SOURCE_DIR) / (std::string(name) + ".ini");
    const FileResult<IniFileContents> read = loadIniFile(path);
    // A read can succeed although the file did not exist, so both are checked. ASSERT needs a void
    // function, so this one records the failure and goes on.
    EXPECT_TRUE(read.ok() && read.value().existed) << path;
    // value() is touched only after a successful read; otherwise the caller gets an empty
    // document.
    return read.ok() ? read.value().document : IniDocument();
}

// What a language file holds for a key; nothing when it lacks the key.
ReportTextLookup lookupIn(const IniDocument& file)
{
    return [&file](std::string_view section, std::string_view key) -> std::optional<std::string_view> {
        static std::string kept; // the text of the last look-up, copied at once by the caller
        // The control character keeps this default apart from real texts, so a key that is present
        // but blank still counts as found.
        const std::string missing = "\x01missing";
        kept = file.readString(section, key, missing);
        if (kept == missing)
            return std::nullopt;
        return kept;
    };
}

std::set<std::string> placesIn(const std::string& text)
{
    // A set ignores order and repeats, so a translation may move its places: "%2 of %1" and "%1:
    // %2" both give {%1, %2}. A "%" at the very end has no digit after it and ends the loop.
    std::set<std::string> places;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9')
            places.insert(text.substr(at, 2));
    return places;
}

// ReportTexts holds nothing but texts, and every one of them has its own key: a text added
// without a key would stay English in every report.
TEST(ReportLanguage, EveryTextHasAKey)
{
    ReportTexts texts;
    // Addresses inside the one texts object identify the fields, so two keys leading to the same
    // field collide here even if their names differ.
    std::set<const std::string*> fields;
    std::set<std::pair<std::string_view, std::string_view>> keys;
    for (const ReportTextKey& key : reportTextKeys()) {
        EXPECT_TRUE(fields.insert(&key.text(texts)).second) << key.key << ": a text with two keys";
        EXPECT_TRUE(keys.insert({ key.section, key.key }).second) << key.key << ": twice";
    }
    // Distinct fields times the size of one string must fill the whole struct. A member without a
    // key, or one of another type, makes the struct larger than the product.
    EXPECT_EQ(fields.size() * sizeof(std::string), sizeof(ReportTexts));
}

TEST(ReportLanguage, EnglishFileHoldsTheBuiltInTexts)
{
    const IniDocument english = languageFile(kEnglishLanguageFile);
    ReportTexts builtIn;
    ReportTexts loaded = reportTextsFrom(lookupIn(english));
    for (const ReportTextKey& key : reportTextKeys())
        EXPECT_EQ(key.text(loaded), key.text(builtIn)) << key.section << "/" << key.key;
}

// Every text the report prints is in the German file, prints in the report's code page, and
// keeps the numbered places of the English text.
TEST(ReportLanguage, EveryTextIsGerman)
{
    const IniDocument german = languageFile(kGermanLanguageFile);
    ReportTexts english;
    for (const ReportTextKey& key : reportTextKeys()) {
        SCOPED_TRACE(std::string(key.section) + "/" + std::string(key.key));
        const std::string text = german.readString(key.section, key.key, "");
        // ASSERT ends the test at the first missing text; the checks below only record their
        // failures and let the loop go on.
        ASSERT_FALSE(text.empty()) << "missing in German";
        EXPECT_EQ(toAnsiCodePage(text), text) << "a character the report cannot print";
        EXPECT_EQ(placesIn(text), placesIn(key.text(english)));
        // The padded labels keep the column the numbers line up in.
        if (key.text(english).ends_with("  ")) {
            EXPECT_EQ(text.size(), key.text(english).size());
        }
    }
}

TEST(ReportLanguage, LanguageFileAndDateLocale)
{
    // A user locale that already fits the file's language is kept: German with de_AT stays de_AT.
    // One that does not fit gives way to a default, so German with en_US gets de_DE and English
    // with de_DE gets en_GB.
    const struct {
        ReportLanguage language;
        const char* window;
        const char* userLocale;
        const char* file;
        const char* dateLocale;
    } cases[] = {
        { ReportLanguage::German, "English", "en_US", "Deutsch", "de_DE" },
        { ReportLanguage::German, "English", "de_AT", "Deutsch", "de_AT" },
        { ReportLanguage::English, "Deutsch", "de_DE", "English", "en_GB" },
        { ReportLanguage::English, "Deutsch", "en_US", "English", "en_US" },
        { ReportLanguage::AsWindow, "Deutsch", "de_CH", "Deutsch", "de_CH" },
        { ReportLanguage::AsWindow, "", "cs_CZ", "English", "en_GB" },
        { ReportLanguage::AsWindow, "Cesky", "cs_CZ", "Cesky", "cs_CZ" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.userLocale);
        const std::string file = reportLanguageFile(c.language, c.window);
        EXPECT_EQ(file, c.file);
        // The locale is derived from the file name just computed, not from the expected one, so
        // the two functions are tested as a chain.
        EXPECT_EQ(reportDateLocale(file, c.userLocale), c.dateLocale);
    }
}

TEST(ReportLanguage, DatesWithTheYearInFull)
{
    // Day 28 cannot be a month, so swapped fields would show. The one-digit month shows the
    // padding: 02 in the German and British forms, a bare 2 in the American.
    const CalendarDate date { 2027, 2, 28 };
    EXPECT_EQ(localeDateText(date, "de_DE"), "28.02.2027");
    EXPECT_EQ(localeDateText(date, "en_GB"), "28/02/2027");
    EXPECT_EQ(localeDateText(date, "en_US"), "2/28/2027");
}

// The same measurement in both languages, whatever language the caller runs in.
TEST(ReportLanguage, BothLanguagesInTheWrittenReport)
{
    const struct {
        std::string_view file;
        const char* dateLocale;
        std::vector<std::string> expected;
        // Words of the other language, which would show up if a text bypassed the loaded file.
        std::vector<std::string> absent;
    } cases[] = {
        { kGermanLanguageFile, "de_DE",
            { "Protokoll der Nachlaufzeitmessung", "Prüfanlass:", "Wiederkehrende Prüfung",
                "Position:", "Nächste Prüfung fällig: 01.07.2020", "Mittelwert:", "Bestätigung",
                "Prüfer:", "Unterschrift des Prüfers", "Vertreter des Kunden:" },
            { "Measured Values", "Sign-off", "Next test due" } },
        { kEnglishLanguageFile, "en_GB",
            { "Stop time measurement protocol", "Reason for test:", "Periodic test", "Next test due: 01/07/2020",
                "Mean time:", "Sign-off", "Tester:", "Signature of the tester", "Customer's representative:" },
            { "Messwerte", "Bestätigung", "Prüfer" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        TestReportInput in;
        in.now = { 2019, 7, 10, 15, 7 };
        in.userName = "Jana";
        in.companyName = "Acme";
        in.machineId = "Press 4";
        in.position = "front";
        in.reason = TestReason::Periodic;
        for (int i = 0; i < 12; ++i)
            in.values.push_back(100 + i);
        // Twelve months from this day give 1 July 2020, the due date expected above. Counting from
        // the report's day, 10 July, would give another date.
        in.testDate = CalendarDate { 2019, 7, 1 };
        in.retestIntervalMonths = 12;
        // The name is needed for the representative's label to be printed; the signature picture
        // stays empty.
        in.signOff = ReportSignOff { "Petr", {} };
        in.dateLocale = c.dateLocale;
        // Kept in a variable because the look-up passed below holds a reference to it.
        const IniDocument file = languageFile(c.file);
        PdfWriter pdf;
        writeTestReport(pdf, in, reportTextsFrom(lookupIn(file)));
        test::ScratchDir dir("report-language");
        const fs::path path = dir.file("report.pdf");
        ASSERT_TRUE(pdf.saveToFile(path.string()).ok());
        // qpdf checks the structure of the file; the words are checked separately in the extracted
        // text.
        const test::CommandOutput check = test::qpdfCheck(path);
        EXPECT_EQ(check.status, 0) << check.output;
        const std::string text = test::pdfToText(path);
        for (const std::string& expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const std::string& absent : c.absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

} // namespace
} // namespace tarvik
