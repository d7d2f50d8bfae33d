#pragma once

#include "engine/src/GapLines.h"
#include "engine/src/RawGaps.h"
#include "engine/src/Workings.h"
#include "hushlattice/TextPieces.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The gaps of a text's first part read as the routes it travels leave them, for a repair to try where the gaps as
// the format reads them prove nothing. A rich-text box keeps the count of every run of spaces but writes it as
// no-break spaces and spaces in turn; a line broken after its spaces (fold -s, or a format=flowed mail read by a
// program that ignores format=flowed) leaves the gap's spaces at the end of the line. So U+00A0 counts as a space,
// and a run that ends a line, followed at once by a word on the next, is one gap across the break. Every other rule
// is the format's. The text arrives in pieces of any split, a UTF-8 sequence split too, and is read one unit at a
// time: only the gaps that a repair searches are read, and none once they are all there.
template <class Unit> class TransitGaps {
public:
    TransitGaps(LineBreaks lineBreaks, std::size_t limit) : lineBreaks_(lineBreaks), gaps_(limit), lines_(limit) {}

    void feed(std::basic_string_view<Unit> piece);

    const RawGaps& gaps() const { return gaps_; }
    const GapLines& lines() const { return lines_; }
    // Whether any gap was read otherwise than the format reads it: only then can this reading find more.
    bool differs() const { return !noBreakGaps_.empty() || !joinedGaps_.empty(); }
    // Of the first count gaps, those that hold a no-break space, and those read across a line break.
    std::int32_t noBreakGapsBefore(std::size_t count) const;
    std::int32_t joinedGapsBefore(std::size_t count) const;
    // Keeps none of the gaps, nor reads any more.
    void release();

private:
    void unit(char32_t unit);
    void space(bool noBreak);
    void character();
    void gap(std::size_t spaces, bool noBreak, bool joined);
    void lineBreak();
    void resolveBreak(bool joined);

    LineBreaks lineBreaks_;
    RawGaps gaps_;
    GapLines lines_;
    std::vector<std::uint32_t> noBreakGaps_;
    std::vector<std::uint32_t> joinedGaps_;
    bool released_ = false;
    bool textBegun_ = false;
    bool lineBegun_ = false; // the line has had a character other than a space
    std::size_t run_ = 0;    // spaces of the open run after the line's first character
    bool runNoBreak_ = false;
    // A line that ended in a run after a word: its break is part of a gap if a word begins the next line at once.
    bool breakPending_ = false;
    std::size_t pendingRun_ = 0;
    bool pendingNoBreak_ = false;
    bool returnPending_ = false; // a CR that the next unit may pair with an LF
    bool leadPending_ = false;   // a UTF-8 lead byte 0xC2 that may begin a no-break space
};

extern template class TransitGaps<char>;
extern template class TransitGaps<char16_t>;

} // namespace hushlattice::engine
