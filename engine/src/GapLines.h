#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hushlattice::engine {

// Where the lines of a text begin among its first gaps: a repair takes a gap lost where a line now breaks for a
// gap that became a line break, and says near which line it set something right. Only lines before the limit's
// gap are recorded, and of blank lines only their count, so the record holds at most one entry a gap.
class GapLines {
public:
    explicit GapLines(std::size_t limit) : limit_(limit) {}

    // A line break, when gap gaps precede it.
    void lineBreak(std::uint64_t gap) { lineBegins(gap, true); }
    // As many line breaks in a row.
    void lineBreaks(std::uint64_t gap, std::int32_t count) {
        line_ += count - 1;
        lineBegins(gap, true);
    }
    // A line break read as part of a gap, when gap gaps precede it with that gap: the lines count it, but no break
    // lies between two gaps there.
    void lineJoined(std::uint64_t gap) { lineBegins(gap, false); }

    // The line (1 = first) that holds the gap.
    std::int32_t lineOf(std::size_t gap) const;
    // Whether a line break lies between the gap and the one before it.
    bool breakBefore(std::size_t gap) const;
    // Whether one line break, and no blank line, lies between the gap and the one before it.
    bool oneBreakBefore(std::size_t gap) const;
    void release() {
        starts_ = {};
        limit_ = 0;
    }

private:
    struct Start {
        std::uint32_t gap; // the first gap of the line, or the count of gaps before it
        std::int32_t line;
        bool broken; // a line break lies before the gap, not only a break read as part of a gap
    };

    void lineBegins(std::uint64_t gap, bool broken) {
        ++line_;
        if (gap >= limit_)
            return;
        if (!starts_.empty() && starts_.back().gap == gap) {
            starts_.back().line = line_;
            starts_.back().broken = starts_.back().broken || broken;
        } else {
            starts_.push_back({static_cast<std::uint32_t>(gap), line_, broken});
        }
    }

    std::vector<Start> starts_;
    std::int32_t line_ = 1;
    std::size_t limit_;
};

} // namespace hushlattice::engine
