/*
 * Reads units one at a time through a small state machine. feed turns UTF-8 bytes into units,
 * pairing C2 A0 into a no-break space even across pieces. unit settles CR, LF and the text's
 * leading edge. space counts a line's run of spaces, and character closes a run into a gap.
 * lineBreak holds back the break of a line that ends in spaces after a word. resolveBreak then
 * makes that run a joined gap, or records a plain break. The indices of no-break and joined gaps
 * are appended in rising order and counted by binary search.
 */
#include "engine/src/TransitGaps.h"

#include <algorithm>

namespace hushlattice::engine {

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr int kWidestDigit = 3;

// The indices are stored in rising order, so lower_bound gives how many lie below count. For {2,
// 5, 9} and a count of 6 it gives 2.
std::int32_t CountBefore(const std::vector<std::uint32_t>& gaps, std::size_t count) {
    return static_cast<std::int32_t>(std::lower_bound(gaps.begin(), gaps.end(), count) - gaps.begin());
}

} // namespace

template <class Unit> void TransitGaps<Unit>::feed(std::basic_string_view<Unit> piece) {
    for (const Unit unit : piece) {
        // Once the gaps reach their limit, or after release, the rest of the text is skipped.
        if (released_ || gaps_.full())
            return;
        if constexpr (sizeof(Unit) == 1) {
            // U+00A0 is C2 A0 in UTF-8; every other byte above the space is a part of a word alike.
            const auto byte = static_cast<unsigned char>(unit);
            // A 0xC2 held from the unit before, possibly from the piece before. If 0xA0 does not
            // follow it, it goes on as an ordinary unit ahead of the current byte.
            if (leadPending_) {
                leadPending_ = false;
                if (byte == 0xA0) {
                    this->unit(kNoBreakSpace);
                    continue;
                }
                this->unit(0xC2);
            }
            if (byte == 0xC2) {
                leadPending_ = true;
                continue;
            }
            this->unit(byte);
        } else {
            this->unit(unit);
        }
    }
}

template <class Unit> void TransitGaps<Unit>::unit(char32_t unit) {
    // CR LF is always one break, whatever lineBreaks_ says. A lone LF breaks a line only under
    // LineFeed.
    if (returnPending_) {
        returnPending_ = false;
        if (unit == U'\n') {
            lineBreak();
            return;
        }
        // A CR without its LF is an ordinary character, but in the text's leading edge.
        if (textBegun_)
            character();
    }
    if (unit == U'\r') {
        returnPending_ = true;
    } else if (unit == U'\n' && lineBreaks_ == LineBreaks::LineFeed) {
        lineBreak();
    } else if (unit == U' ' || unit == kNoBreakSpace) {
        space(unit == kNoBreakSpace);
    } else if (textBegun_ || unit > U' ') {
        character();
    }
}

template <class Unit> void TransitGaps<Unit>::space(bool noBreak) {
    if (breakPending_)
        resolveBreak(false); // the next line begins with spaces: the break stands
    // Spaces before a line's first character are not counted, so indentation makes no gap.
    if (lineBegun_) {
        ++run_;
        runNoBreak_ = runNoBreak_ || noBreak;
    }
}

template <class Unit> void TransitGaps<Unit>::character() {
    textBegun_ = true;
    if (breakPending_)
        resolveBreak(true);
    // Only a run that lies between two characters becomes a gap: "a  b" gives one gap of 2 spaces.
    if (run_ != 0)
        gap(run_, runNoBreak_, false);
    run_ = 0;
    runNoBreak_ = false;
    lineBegun_ = true;
}

template <class Unit> void TransitGaps<Unit>::gap(std::size_t spaces, bool noBreak, bool joined) {
    const std::size_t index = gaps_.size();
    // The digit is the count of spaces less one, capped at 3. One space gives '0', and four or
    // more give '3'.
    const char digit = static_cast<char>('0' + std::min<std::size_t>(spaces - 1, kWidestDigit));
    gaps_.append(std::string_view(&digit, 1));
    if (noBreak)
        noBreakGaps_.push_back(static_cast<std::uint32_t>(index));
    if (joined)
        joinedGaps_.push_back(static_cast<std::uint32_t>(index));
}

template <class Unit> void TransitGaps<Unit>::lineBreak() {
    if (!textBegun_) {
        lines_.leadingBreaks(1);
        return;
    }
    if (breakPending_)
        resolveBreak(false); // a blank line, or one of spaces only
    // A line ending in spaces after a word waits for the next unit to decide whether its run is a
    // gap. Any other line's break is recorded at once, at the current gap count.
    if (lineBegun_ && run_ != 0) {
        breakPending_ = true;
        pendingRun_ = run_;
        pendingNoBreak_ = runNoBreak_;
    } else {
        lines_.lineBreak(gaps_.size());
    }
    run_ = 0;
    runNoBreak_ = false;
    lineBegun_ = false;
}

template <class Unit> void TransitGaps<Unit>::resolveBreak(bool joined) {
    breakPending_ = false;
    // The held run becomes a gap marked as joined, and the join is recorded after it. So "word  "
    // followed by "next" on the next line gives the gap '1'.
    if (joined) {
        gap(pendingRun_, pendingNoBreak_, true);
        lines_.lineJoined(gaps_.size());
    } else {
        lines_.lineBreak(gaps_.size());
    }
}

template <class Unit> std::int32_t TransitGaps<Unit>::noBreakGapsBefore(std::size_t count) const {
    return CountBefore(noBreakGaps_, count);
}

template <class Unit> std::int32_t TransitGaps<Unit>::joinedGapsBefore(std::size_t count) const {
    return CountBefore(joinedGaps_, count);
}

template <class Unit> void TransitGaps<Unit>::release() {
    released_ = true;
    gaps_.release();
    lines_.release();
    // Assigning empty vectors frees their storage.
    noBreakGaps_ = {};
    joinedGaps_ = {};
}

// Builds the two unit types that the header declares extern: UTF-8 bytes and UTF-16 units.
template class TransitGaps<char>;
template class TransitGaps<char16_t>;

} // namespace hushlattice::engine
