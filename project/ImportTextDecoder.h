#pragma once
// How the bytes of a values file become the 8-bit text (Windows-1250) that the import reads
// line by line. Spreadsheets and editors save such files as UTF-8, with or without a
// byte-order mark, or as UTF-16 with one; unconverted, the mark spoils the first value and
// UTF-16 gives no value at all.
//
// - UTF-16 LE or BE after its byte-order mark: converted; an unpaired surrogate or a last odd
//   byte becomes "?".
// - UTF-8 after its byte-order mark: converted; malformed bytes become "?".
// - No mark: each block that is valid UTF-8 is converted; from the first block that is not,
//   the bytes are taken as they are (8-bit text), as before.
// Characters the code page lacks become "?": no number uses them.

#include "core/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

class ImportTextDecoder {
public:
    // The text of the next block of bytes; `final` with the last one (possibly empty). A
    // character cut by the block's end is kept for the next call.
    std::string decode(std::string_view block, bool final);

private:
    enum class Encoding { Unknown, Utf8OrEightBit, EightBit, Utf8, Utf16Le, Utf16Be };
    std::string decodeUtf16(std::string_view bytes, bool final);
    std::string decodeUtf8(std::string_view bytes, bool final, bool strict);

    Encoding m_encoding = Encoding::Unknown;
    std::string m_pending; // bytes of a character cut by a block's end, or of a mark not yet seen whole
    Utf16Decoder m_utf16;
};

// The whole of `bytes` decoded at once.
std::string decodeImportText(std::string_view bytes);

} // namespace tarvik
