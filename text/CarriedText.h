#pragma once

#include <string>
#include <string_view>

namespace hushlattice::text {

// Characters that the hidden format cannot carry (those outside the single-byte code page, tabs, lone surrogates)
// are left out of a hidden message. The windows, the tool and the page name them before they hide a message
// without them.

// The characters of message that the hidden format cannot carry, each named once in order of appearance, as
// "U+0009" or "'\u4E2D' (U+4E2D)", the first ten and then how many more; an empty text when all can be carried.
// A lone surrogate counts as U+FFFD.
std::u16string uncarriedCharacters(std::u16string_view message);

// The message without the characters that the hidden format cannot carry: what hiding it stores.
std::u16string carriedText(std::u16string_view message);

} // namespace hushlattice::text
