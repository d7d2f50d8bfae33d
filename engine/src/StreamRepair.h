#pragma once

#include "engine/src/GapLines.h"
#include "engine/src/RawGaps.h"
#include "engine/src/Workings.h"
#include "hushlattice/Reading.h"

#include <cstddef>
#include <optional>

namespace hushlattice::engine {

// The gaps that a repair searches: the text's first 32 Ki, which hold a stream of up to 16 Ki digits (a message of
// some 4000 characters) with its tag. Kept two bits a gap, with their lines, while a reading may need them.
inline constexpr std::size_t kRepairGaps = 32 * 1024;

// The reading of a damaged text as written, where an integrity tag among its first gaps proves it: the streams that
// explain the gaps before the tag with the fewest edits are tried, cheapest first, and one is taken only when its
// message block is whole (terminator, check digit) and its CRC-32C is the tag's check value. Without a tag, or with
// none proven, nothing. errorCount and bitsAvailable are left to the caller.
//
// Tries: at most 576 streams (256 for edits by hand, 256 for lines wrapped anew, 64 for lines typed above) against
// each of up to 11 check values (8 read after the tag, one from each of up to 3 copies) at each of 2 places where
// the stream may end (12,672); the cheapest whole block of each of the first two kinds against the 48 values one
// digit off each check value (2,112); and on the cheapest stream and check value every change of one digit of a
// message block of up to 1024 digits, in two lengths, that the CRC can tell (6,144): 20,928 tries of a 32-bit check
// in all, so a wrong message is taken at most about once in 200,000 damaged texts that carry a tag, and then only
// when its block also parses whole with a check digit that agrees.
// textEnded: the gaps are all that the text has (FindRawTags).
struct ProvenRepair {
    Reading reading;
    std::size_t leadGap; // where the stream as written ends among the gaps: its tag's lead begins there
};
std::optional<ProvenRepair> RepairStream(const RawGaps& gaps, const GapLines& lines, bool textEnded);

} // namespace hushlattice::engine
