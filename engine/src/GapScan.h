#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hushlattice::engine {

// Every unit that the gap rules look at (the space, CR, LF) or that an edge holds is a code point up to the space:
// ASCII in UTF-8, one unit in UTF-16. Words are skipped by finding the next such unit.
template <class Unit> constexpr bool IsAtMostSpace(Unit unit) {
    return static_cast<std::make_unsigned_t<Unit>>(unit) <= 0x20;
}

// The first unit up to the space in [from, end), or end: one unit at a time.
template <class Unit> const Unit* FindAtMostSpacePortable(const Unit* from, const Unit* end) {
    while (from != end && !IsAtMostSpace(*from))
        ++from;
    return from;
}

#if defined(__SSE2__)
// The same, sixteen bytes at a time: a unit is up to the space exactly when subtracting 0x20 with unsigned
// saturation leaves zero.
template <class Unit> const Unit* FindAtMostSpaceSse2(const Unit* from, const Unit* end) {
    constexpr std::size_t kLanes = 16 / sizeof(Unit);
    const __m128i zero = _mm_setzero_si128();
    for (; end - from >= static_cast<std::ptrdiff_t>(kLanes); from += kLanes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        int found;
        if constexpr (sizeof(Unit) == 1)
            found = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(chunk, _mm_set1_epi8(0x20)), zero));
        else
            found = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(chunk, _mm_set1_epi16(0x20)), zero));
        if (found != 0)
            return from + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(found))) / sizeof(Unit);
    }
    return FindAtMostSpacePortable(from, end);
}
#endif

template <class Unit> const Unit* FindAtMostSpace(const Unit* from, const Unit* end) {
#if defined(__SSE2__)
    return FindAtMostSpaceSse2(from, end);
#else
    return FindAtMostSpacePortable(from, end);
#endif
}

// The spaces and the units up to the space of a block of 64 units, bit i for unit i.
struct BlockMasks {
    std::uint64_t spaces;
    std::uint64_t atMostSpace;
};

template <class Unit> BlockMasks FindBlockMasksPortable(const Unit* block) {
    BlockMasks masks{0, 0};
    for (int index = 0; index < 64; ++index) {
        masks.spaces |= static_cast<std::uint64_t>(block[index] == Unit{' '}) << index;
        masks.atMostSpace |= static_cast<std::uint64_t>(IsAtMostSpace(block[index])) << index;
    }
    return masks;
}

#if defined(__SSE2__)
// Sixteen units at a time; UTF-16 comparisons are narrowed to one byte a unit before their mask is taken.
template <class Unit> BlockMasks FindBlockMasksSse2(const Unit* block) {
    const auto load = [block](int index) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + index)); };
    const __m128i zero = _mm_setzero_si128();
    BlockMasks masks{0, 0};
    for (int lane = 0; lane < 64; lane += 16) {
        __m128i spaces;
        __m128i atMost;
        if constexpr (sizeof(Unit) == 1) {
            const __m128i chunk = load(lane);
            spaces = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
            atMost = _mm_cmpeq_epi8(_mm_subs_epu8(chunk, _mm_set1_epi8(' ')), zero);
        } else {
            const __m128i low = load(lane);
            const __m128i high = load(lane + 8);
            const __m128i space = _mm_set1_epi16(u' ');
            spaces = _mm_packs_epi16(_mm_cmpeq_epi16(low, space), _mm_cmpeq_epi16(high, space));
            atMost = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_subs_epu16(low, space), zero),
                                     _mm_cmpeq_epi16(_mm_subs_epu16(high, space), zero));
        }
        masks.spaces |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(spaces))) << lane;
        masks.atMostSpace |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(atMost))) << lane;
    }
    return masks;
}
#endif

template <class Unit> BlockMasks FindBlockMasks(const Unit* block) {
#if defined(__SSE2__)
    return FindBlockMasksSse2(block);
#else
    return FindBlockMasksPortable(block);
#endif
}

} // namespace hushlattice::engine
