#pragma once

#include <string>
#include <string_view>

namespace hushlattice::engine {

// A message loses the spaces at its ends (U+0020 only; tabs and line breaks stay): the engine when it writes and
// reads one, and every front end when it shows, measures or protects one, trim by this one rule.

// The part of the text without its outer spaces, so that a long text need not be copied to be trimmed.
inline std::u16string_view withoutOuterSpaces(std::u16string_view text) {
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

} // namespace hushlattice::engine
