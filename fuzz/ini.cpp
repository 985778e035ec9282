// Fuzz target for the INI reader and writer behind the settings file and the language files:
// any bytes must read without a crash or hang, and a write must change exactly the one key.

#include "core/NumberFormat.h"
#include "language/TextCatalogue.h"
#include "settings/IniDocument.h"
#include "settings/ProgramSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvik::IniDocument ini = tarvik::IniDocument::fromBytes(bytes);

    tarvik::ProgramSettings settings;
    tarvik::WindowSettings windows;
    const tarvik::NumberLocale locale { ",", "." };
    readSettings(ini, locale, settings, windows);
    tarvik::TextCatalogue catalogue;
    catalogue.load(ini, settings);

    const auto before = ini.value("Settings", "UserName");
    ini.setValue("Settings", "Language", " Deutsch\n[Injected]\nx=1 ");
    const tarvik::IniDocument reread = tarvik::IniDocument::fromBytes(ini.toBytes());
    if (!ini.tooLarge()) {
        // The written value reads back (line breaks as blanks), and other keys keep their values.
        if (reread.value("Settings", "Language") != " Deutsch [Injected] x=1 ")
            std::abort();
        if (reread.value("Settings", "UserName") != before)
            std::abort();
        if (reread.value("Injected", "x"))
            std::abort();
    }
    return 0;
}
