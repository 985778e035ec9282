// Fuzz target: the import of values, in a point and a comma locale. The first byte picks the
// locale; every value accepted must be finite.

#include "project/ValueImport.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const tarvik::NumberLocale locale
        = data[0] & 1 ? tarvik::NumberLocale { ",", "." } : tarvik::NumberLocale { ".", "," };
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    tarvik::forEachImportedValue(text, locale, [](double v) {
        if (!std::isfinite(v))
            std::abort();
    });
    return 0;
}
