#pragma once

#include <string>
#include <string_view>

namespace hushlattice::text {

// Code points of a UTF-16 text in order; a lone surrogate gives U+FFFD.
template <class Visit> void forEachCodePoint(std::u16string_view text, Visit visit) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t unit = text[index];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] < 0xE000)
            visit(0x10000 + ((unit - 0xD800) << 10) + (text[++index] - 0xDC00));
        else
            visit(unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : unit);
    }
}

void appendCodePoint(std::u16string& text, char32_t character);

// UTF-8 and UTF-16 converted into each other; a lone surrogate becomes U+FFFD. fromUtf8 turns each byte that does
// not start a whole, shortest sequence of a code point outside the surrogates into U+FFFD, and reads on after it.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view bytes);

// Plain ASCII as UTF-16, for numbers.
std::u16string asciiText(std::string_view ascii);

} // namespace hushlattice::text
