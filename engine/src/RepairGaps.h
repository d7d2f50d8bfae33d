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

// The gaps of a text as a repair searches them, and their lines.
struct GapReading {
    explicit GapReading(std::size_t limit) : gaps(limit), lines(limit) {}
    RawGaps gaps;
    GapLines lines;
};

// The gaps of a text's first part as a repair searches them, read twice: as the format reads them, and as the
// routes a text travels leave them. A rich-text box keeps the count of every run of spaces but writes it as no-break
// spaces and spaces in turn; a line broken after its spaces (fold -s, or a format=flowed mail read by a program that
// ignores format=flowed) leaves the gap's spaces at the end of the line, or some of them, the rest beginning the
// next; fmt writes the spaces up to a tab stop as a tab where the text it read held a tab. So the second reading
// takes U+00A0 for a space, a tab for the spaces to the next of every eighth column, and a run that ends a line after
// a word, with the spaces that begin the next line before its first word, for one gap across the break; every other
// rule is the format's. The text arrives in pieces of any split, a UTF-8 sequence split too, and is read a
// unit at a time, as far as the gaps that a repair searches.
template <class Unit> class RepairGaps {
public:
    RepairGaps(LineBreaks lineBreaks, std::size_t limit);

    void feed(std::basic_string_view<Unit> piece);
    // Ends the text: the gaps of its trailing edge, which a tab between spaces can make, are no gaps.
    void finish();

    const GapReading& asFormatReads() const { return format_.reading; }
    const GapReading& asRoutesLeave() const { return transit_.reading; }
    // Whether the second reading read any gap otherwise: only then can it find more than the first.
    bool routesDiffer() const { return !noBreakGaps_.empty() || !joinedGaps_.empty() || tabbedGaps_ != 0; }
    // Of the second reading's first count gaps, those that hold a no-break space, and those read across a break.
    std::int32_t noBreakGapsBefore(std::size_t count) const;
    std::int32_t joinedGapsBefore(std::size_t count) const;
    // The second reading's first gap read otherwise than the format reads it; meaningful when routesDiffer().
    std::size_t firstDifferentGap() const;
    // Keeps none of the gaps, nor reads any more.
    void release();

private:
    enum class Space { Plain, NoBreak, Tab };

    // One reading's walk through the lines.
    struct Walk {
        Walk(bool routes, std::size_t limit) : routes(routes), reading(limit) {}
        void spaces(Space kind, std::size_t count);
        void character(char32_t unit, RepairGaps& owner);
        void lineBreak(RepairGaps& owner);
        void resolveBreak(bool joined, RepairGaps& owner);
        // The open run is a gap.
        void gap(bool joined, RepairGaps& owner);

        bool routes; // reads as the routes leave the gaps
        GapReading reading;
        bool lineBegun = false; // the line has had a character other than a space
        std::size_t run = 0;    // spaces of the open run after the line's first character
        bool runNoBreak = false;
        bool runTab = false;
        bool runAfterSentence = false;
        bool sentenceEnded = false; // the last character ended a sentence
        // A line that ended in a run after a word: its break is part of a gap if a word begins the next line.
        bool breakPending = false;
        std::size_t wordGaps = 0; // the gaps before the last unit above the space
    };

    void unit(char32_t unit);
    void spaces(std::size_t count);
    void lineBreak();
    void lineBreaks(std::size_t count);

    LineBreaks lineBreaks_;
    Walk format_;
    Walk transit_;
    std::vector<std::uint32_t> noBreakGaps_;
    std::vector<std::uint32_t> joinedGaps_;
    std::size_t tabbedGaps_ = 0; // the second reading's gaps that hold a tab
    bool released_ = false;
    bool textBegun_ = false;
    std::size_t column_ = 0;     // units of the line so far, a tab to its stop
    bool returnPending_ = false; // a CR that the next unit may pair with an LF
    bool leadPending_ = false;   // a UTF-8 lead byte 0xC2 that may begin a no-break space
};

extern template class RepairGaps<char>;
extern template class RepairGaps<char16_t>;

} // namespace hushlattice::engine
