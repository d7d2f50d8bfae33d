#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hushlattice {

// Index of the first space or carriage return at or after index, or the text's length when there is none.
// Words are skipped eight characters at a time where the processor allows.
inline std::size_t NextSpaceOrReturn(std::u16string_view text, std::size_t index) {
    const std::size_t length = text.size();
#if defined(__SSE2__)
    const __m128i spaces = _mm_set1_epi16(u' ');
    const __m128i returns = _mm_set1_epi16(u'\r');
    for (; index + 8 <= length; index += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + index));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, spaces), _mm_cmpeq_epi16(chunk, returns)));
        if (found != 0)
            return index + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
    }
#endif
    while (index < length && text[index] != u' ' && text[index] != u'\r')
        ++index;
    return index;
}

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
    for (std::size_t index = NextSpaceOrReturn(text, 0); index < length; index = NextSpaceOrReturn(text, index)) {
        if (text[index] == u'\r') {
            if (lineBreakAt(index)) {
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
