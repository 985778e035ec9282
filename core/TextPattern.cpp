/*
 * Fills numbered places in one pass over the pattern: "%2 of %1" with "a" and "b" gives "b of a".
 */
#include "core/TextPattern.h"

namespace tarvik {

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                // The argument goes straight to the output and isn't scanned again, so a "%1"
                // inside it stays as text.
                text += arguments.begin()[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

} // namespace tarvik
