#pragma once

#include "engine/src/GapLines.h"
#include "engine/src/RawGaps.h"
#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hushlattice::engine {

// An integrity tag found among the raw gaps: where its lead (the stream's three 0 and the marker, each digit in two
// gaps) begins, which is where the stream as written ends, and the check values that the gaps after it may hold,
// likeliest first.
struct RawTag {
    std::size_t leadGap;
    std::vector<std::uint32_t> checkValues;
};

// The tags among the raw gaps, at most count, likeliest first. Damage reaches the tag as well as the message: gaps
// of its lead may be changed, added or lost, a line broken in it, so the lead is found by the fewest edits that
// make it of the gaps (a few at most), and its check value is read as a stream of 16 digits is. Finding a tag
// proves nothing; its check value does. Until the text has ended, a lead counts only once the gaps that its check
// value may take have all come, so that a reading fed in pieces finds what the whole text gives.
std::vector<RawTag> FindRawTags(const RawGaps& gaps, const GapLines& lines, std::size_t count, bool textEnded);

// At most this many check values are read after a lead.
inline constexpr std::size_t kCheckValueReadings = 8;

} // namespace hushlattice::engine
