/*
 * Converts between UTF-16 and UTF-8 by way of code points. toUtf8 walks the UTF-16 with
 * forEachCodePoint and encodes each code point, while fromUtf8 decodes byte sequences and writes
 * each one back through appendCodePoint. appendCodePoint splits code points above U+FFFF into
 * surrogate pairs. Malformed input never stops a conversion: it turns into U+FFFD.
 */
#include "text/Unicode.h"

namespace hushlattice::text {

void appendCodePoint(std::u16string& text, char32_t character) {
    if (character < 0x10000) {
        text += char16_t(character);
        return;
    }
    // For example U+1F600: 0x1F600 minus 0x10000 is 0xF600, whose top ten bits 0x3D give D83D and
    // whose low ten bits 0x200 give DE00. The character must not exceed U+10FFFF.
    text += char16_t(0xD800 + ((character - 0x10000) >> 10));
    text += char16_t(0xDC00 + ((character - 0x10000) & 0x3FF));
}

std::string toUtf8(std::u16string_view text) {
    std::string bytes;
    // Reserves one byte per unit; the string grows further for non-ASCII text.
    bytes.reserve(text.size());
    forEachCodePoint(text, [&bytes](char32_t character) {
        if (character < 0x80) {
            bytes += char(character);
            return;
        }
        const int continuations = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        // For example U+00E9: one continuation, lead 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        bytes += char(kLead[continuations] | (character >> (6 * continuations)));
        for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
            bytes += char(0x80 | ((character >> shift) & 0x3F));
    });
    return bytes;
}

std::u16string fromUtf8(std::string_view bytes) {
    // The least code point that a sequence of that many continuation bytes may write: anything less is overlong.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size();) {
        const unsigned char lead = bytes[index];
        // Leads 0x80–0xC1 are continuation bytes or overlong two-byte starts, and 0xF5 and up
        // would pass U+10FFFF; -1 marks them.
        const int continuations = lead < 0x80   ? 0
                                  : lead < 0xC2 ? -1
                                  : lead < 0xE0 ? 1
                                  : lead < 0xF0 ? 2
                                  : lead < 0xF5 ? 3
                                                : -1;
        // Keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three continuations.
        char32_t character = continuations <= 0 ? lead : lead & (0x3F >> continuations);
        int read = 0;
        for (; read < continuations && index + std::size_t(read) + 1 < bytes.size(); ++read) {
            const unsigned char next = bytes[index + std::size_t(read) + 1];
            if ((next & 0xC0) != 0x80)
                break;
            character = character << 6 | (next & 0x3F);
        }
        // continuations < 0 is tested first, so kLeast is never indexed with -1. On any fault only
        // the lead byte is consumed: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
        if (continuations < 0 || read < continuations || character < kLeast[continuations] || character > 0x10FFFF ||
            (character >= 0xD800 && character < 0xE000)) {
            text += u'\uFFFD';
            ++index;
            continue;
        }
        appendCodePoint(text, character);
        index += std::size_t(continuations) + 1;
    }
    return text;
}

std::u16string asciiText(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace hushlattice::text
