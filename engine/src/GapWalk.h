#pragma once

#include <cstddef>
#include <string_view>

namespace hushlattice {

// Visits every gap of a text in gap sequence, in one pass. Lines end at CR LF; a gap is a run of spaces with
// another character of the same line on both sides, so leading and trailing runs of a line are never visited.
// onGap(start, length, secondPosition) gets the run's index and length, and whether the run begins right after
// its line's first character.
template <class OnGap> void ForEachGap(std::u16string_view text, OnGap&& onGap) {
    const std::size_t length = text.size();
    const auto lineBreakAt = [&](std::size_t index) {
        return text[index] == u'\r' && index + 1 < length && text[index + 1] == u'\n';
    };
    std::size_t lineStart = 0;
    std::size_t firstCharacter = 0; // index of the line's first character after its leading spaces
    std::size_t index = 0;
    while (index < length) {
        const char16_t character = text[index];
        if (character != u' ') {
            if (character == u'\r' && lineBreakAt(index)) {
                index += 2;
                lineStart = firstCharacter = index;
            } else {
                ++index;
            }
            continue;
        }
        std::size_t runEnd = index + 1;
        while (runEnd < length && text[runEnd] == u' ')
            ++runEnd;
        if (index == lineStart)
            firstCharacter = runEnd;
        else if (runEnd < length && !lineBreakAt(runEnd))
            onGap(index, runEnd - index, index == firstCharacter + 1);
        index = runEnd;
    }
}

} // namespace hushlattice
