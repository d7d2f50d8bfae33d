/*
 * Answers line questions for gaps from starts_, which holds line starts sorted by gap, with at
 * most one entry per gap. Each query binary-searches for the first entry past the gap and reads
 * the entries just before it.
 */
#include "engine/src/GapLines.h"

#include <algorithm>

namespace hushlattice::engine {

namespace {

// Returns the first start whose gap is greater than gap. The entry before it is the last start at
// or before gap.
template <class Starts> auto FirstAfter(const Starts& starts, std::size_t gap) {
    return std::upper_bound(starts.begin(), starts.end(), gap,
                            [](std::size_t value, const auto& start) { return value < start.gap; });
}

} // namespace

std::int32_t GapLines::lineOf(std::size_t gap) const {
    const auto after = FirstAfter(starts_, gap);
    return after == starts_.begin() ? 1 : after[-1].line;
}

bool GapLines::breakBefore(std::size_t gap) const {
    const auto after = FirstAfter(starts_, gap);
    return gap > 0 && after != starts_.begin() && after[-1].gap == gap && after[-1].broken;
}

bool GapLines::oneBreakBefore(std::size_t gap) const {
    const auto after = FirstAfter(starts_, gap);
    if (!breakBefore(gap))
        return false;
    const std::int32_t lineBefore = after - 1 == starts_.begin() ? 1 : after[-2].line;
    return after[-1].line - lineBefore == 1;
}

} // namespace hushlattice::engine
