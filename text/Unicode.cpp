#include "text/Unicode.h"

namespace hushlattice::text {

void appendCodePoint(std::u16string& text, char32_t character) {
    if (character < 0x10000) {
        text += char16_t(character);
        return;
    }
    text += char16_t(0xD800 + ((character - 0x10000) >> 10));
    text += char16_t(0xDC00 + ((character - 0x10000) & 0x3FF));
}

std::string toUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    forEachCodePoint(text, [&bytes](char32_t character) {
        if (character < 0x80) {
            bytes += char(character);
            return;
        }
        const int continuations = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        bytes += char(kLead[continuations] | (character >> (6 * continuations)));
        for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
            bytes += char(0x80 | ((character >> shift) & 0x3F));
    });
    return bytes;
}

std::u16string fromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size();) {
        const unsigned char lead = bytes[index];
        const int continuations = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (continuations < 0 || index + std::size_t(continuations) >= bytes.size()) {
            text += u'\uFFFD';
            ++index;
            continue;
        }
        char32_t character = continuations == 0 ? lead : lead & (0x3F >> continuations);
        for (int next = 1; next <= continuations; ++next)
            character = character << 6 | (static_cast<unsigned char>(bytes[index + std::size_t(next)]) & 0x3F);
        appendCodePoint(text, character);
        index += std::size_t(continuations) + 1;
    }
    return text;
}

std::u16string asciiText(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace hushlattice::text
