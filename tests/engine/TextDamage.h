#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine::testing {

// Damage as an unlucky text meets it, done to a UTF-8 text whose lines end at LF: the tests of repair and the
// damage corpus of the benchmarks make their damaged texts with these.

// A gap: a run of spaces with another character on both sides in its line.
struct GapSpan {
    std::size_t at;
    std::size_t width;
};
std::vector<GapSpan> GapSpans(std::string_view text);
// The line (1 = first) that holds the gap.
int LineOfGap(std::string_view text, std::size_t gapIndex);

// The gap set to width spaces.
std::string WithGapWidth(std::string text, std::size_t gapIndex, std::size_t width);
// A word and one space after the gap's spaces: a gap of one space added after it.
std::string WithWordInserted(std::string text, std::size_t gapIndex);
// A space inside the word after the gap: a gap of one space added after it.
std::string WithSpaceInserted(std::string text, std::size_t gapIndex);
// The word after the gap deleted with the gap's spaces: the gap lost. The gap must be followed by another in its
// line.
std::string WithWordDeleted(std::string text, std::size_t gapIndex);
// The gap made a line break: lost.
std::string WithLineSplit(std::string text, std::size_t gapIndex);
// The line break after the line made one space: a gap of one space added.
std::string WithLinesJoined(std::string text, int line);
// How a re-wrap joins two lines: by one space, or, as fmt does, by two after a sentence's end.
enum class Joins { OneSpace, TwoAfterASentence };
// The text's paragraphs (lines up to a blank line) joined and broken again before a word that would pass width, as
// a mail program wraps them; the gaps it keeps within a line keep their spaces.
std::string Rewrapped(std::string_view text, std::size_t width, Joins joins = Joins::OneSpace);
// Each line longer than width broken after the last space within it, as fold -s breaks it: the spaces before the
// break stay at the end of the line.
std::string FoldedAfterSpaces(std::string_view text, std::size_t width);
// Every run of two spaces or more written as no-break spaces (U+00A0) and spaces in turn, as a rich-text box keeps a
// pasted text's runs.
std::string WithNoBreakSpaces(std::string_view text);
// Every run of two spaces made one, as some editors tidy a text.
std::string WithTwoSpacesMadeOne(std::string_view text);
// The text's first lines.
std::string CutAfterLine(std::string_view text, int lines);
// The text without count lines from line first (1 = first), as a reader who deletes lines or paragraphs leaves it.
std::string WithLinesDeleted(std::string_view text, int first, int count);

} // namespace hushlattice::engine::testing
