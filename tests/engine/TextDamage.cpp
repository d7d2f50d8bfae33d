/*
 * Damages a UTF-8 text whose lines end at LF in the ways a mail program, an editor or a reader
 * would, so repair tests start from known damage. GapSpans finds the gaps; each gap-indexed damage
 * looks its gap up through GapAt, which throws std::out_of_range for a missing index, then builds
 * its result with Replaced. Rewrapped, FoldedAfterSpaces, WithNoBreakSpaces and
 * WithTwoSpacesMadeOne rework the whole text, while CutAfterLine and WithLinesDeleted work on
 * whole lines.
 */
#include "tests/engine/TextDamage.h"

#include <algorithm>
#include <stdexcept>

namespace hushlattice::engine::testing {

namespace {

bool IsBlank(char unit) {
    return unit == ' ' || unit == '\n';
}

// The part after the last LF is always pushed, so a text ending in LF yields a final empty line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string_view::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    lines.push_back(text.substr(begin));
    return lines;
}

// The text with count units at at replaced by units, built anew: the compiler takes an in-place replace of a
// literal for an overlapping copy.
std::string Replaced(std::string_view text, std::size_t at, std::size_t count, std::string_view units) {
    std::string replaced(text.substr(0, at));
    replaced += units;
    replaced += text.substr(at + count);
    return replaced;
}

const GapSpan& GapAt(const std::vector<GapSpan>& gaps, std::size_t gapIndex) {
    if (gapIndex >= gaps.size())
        throw std::out_of_range("the text has no such gap");
    return gaps[gapIndex];
}

} // namespace

std::vector<GapSpan> GapSpans(std::string_view text) {
    std::vector<GapSpan> gaps;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A gap starts only at a space right after a non-blank character, so spaces that open a
        // line, or the inner spaces of a run, never start one.
        if (text[at] != ' ' || at == 0 || IsBlank(text[at - 1]))
            continue;
        std::size_t end = at;
        while (end < text.size() && text[end] == ' ')
            ++end;
        // A run reaching the text's end or an LF is trailing space, not a gap; either way the loop
        // resumes after the run.
        if (end < text.size() && text[end] != '\n')
            gaps.push_back({at, end - at});
        at = end - 1;
    }
    return gaps;
}

int LineOfGap(std::string_view text, std::size_t gapIndex) {
    const std::size_t at = GapAt(GapSpans(text), gapIndex).at;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string WithGapWidth(std::string text, std::size_t gapIndex, std::size_t width) {
    const GapSpan gap = GapAt(GapSpans(text), gapIndex);
    return Replaced(text, gap.at, gap.width, std::string(width, ' '));
}

std::string WithWordInserted(std::string text, std::size_t gapIndex) {
    const GapSpan gap = GapAt(GapSpans(text), gapIndex);
    // "and " goes in front of the word after the gap, so the old gap keeps its width and a
    // one-space gap follows: "a  b" becomes "a  and b".
    return Replaced(text, gap.at + gap.width, 0, "and ");
}

std::string WithSpaceInserted(std::string text, std::size_t gapIndex) {
    const GapSpan gap = GapAt(GapSpans(text), gapIndex);
    const std::size_t word = gap.at + gap.width;
    const std::size_t wordEnd = std::min(text.find_first_of(" \n", word), text.size());
    if (wordEnd - word < 2)
        throw std::invalid_argument("a word of one character cannot be split");
    // The split falls after the word's first character: "a bc" becomes "a b c".
    return Replaced(text, word + 1, 0, " ");
}

std::string WithWordDeleted(std::string text, std::size_t gapIndex) {
    const std::vector<GapSpan> gaps = GapSpans(text);
    const GapSpan gap = GapAt(gaps, gapIndex);
    const GapSpan next = GapAt(gaps, gapIndex + 1);
    // An LF between the two gaps puts the next gap on a later line, so cutting up to it would join
    // lines.
    if (text.find('\n', gap.at) < next.at)
        throw std::invalid_argument("the word after the gap ends its line");
    // Cuts from the gap's start to the next gap's start, taking the spaces and the word between:
    // "a b c" with gap 0 becomes "a c".
    return Replaced(text, gap.at, next.at - gap.at, "");
}

std::string WithLineSplit(std::string text, std::size_t gapIndex) {
    const GapSpan gap = GapAt(GapSpans(text), gapIndex);
    return Replaced(text, gap.at, gap.width, "\n");
}

std::string WithLinesJoined(std::string text, int line) {
    std::size_t at = std::string::npos;
    for (int seen = 0; seen < line; ++seen) {
        // at starts at npos, so at + 1 wraps to 0 and the first search starts at the text's start;
        // after line rounds, at is the LF that ends that line.
        at = text.find('\n', at + 1);
        if (at == std::string::npos)
            throw std::out_of_range("the text has no such line");
    }
    text[at] = ' ';
    return text;
}

std::string Rewrapped(std::string_view text, std::size_t width, Joins joins) {
    std::string wrapped;
    std::string paragraph;
    const auto flush = [&] {
        // Words with the spaces before them; a line breaks in place of a gap's spaces.
        std::size_t lineLength = 0;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t spacesEnd = paragraph.find_first_not_of(' ', at);
            if (spacesEnd == std::string::npos)
                break;
            const std::size_t wordEnd = std::min(paragraph.find(' ', spacesEnd), paragraph.size());
            const std::size_t spaces = spacesEnd - at;
            const std::size_t word = wordEnd - spacesEnd;
            // The first word of an output line is written without the spaces before it, which also
            // drops a paragraph's leading spaces.
            if (lineLength == 0) {
                wrapped.append(paragraph, spacesEnd, word);
                lineLength = word;
            } else if (lineLength + spaces + word > width) {
                wrapped += '\n';
                wrapped.append(paragraph, spacesEnd, word);
                lineLength = word;
            } else {
                wrapped.append(paragraph, at, spaces + word);
                lineLength += spaces + word;
            }
            at = wordEnd;
        }
        paragraph.clear();
    };
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        // An all-space line ends the paragraph before it and is copied unchanged.
        if (line.find_first_not_of(' ') == std::string_view::npos) {
            flush();
            wrapped += line;
        } else {
            if (!paragraph.empty())
                paragraph += joins == Joins::TwoAfterASentence && paragraph.find_last_of(".!?") + 1 == paragraph.size()
                                 ? "  "
                                 : " ";
            paragraph += line;
            // Lines are gathered until the next one is blank or there is none.
            if (index + 1 < lines.size() && lines[index + 1].find_first_not_of(' ') != std::string_view::npos)
                continue;
            flush();
        }
        if (index + 1 < lines.size())
            wrapped += '\n';
    }
    return wrapped;
}

std::string FoldedAfterSpaces(std::string_view text, std::size_t width) {
    std::string folded;
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string_view line = lines[index];
        while (line.size() > width) {
            const std::size_t space = line.find_last_of(' ', width - 1);
            // Cuts after the last space among the first width characters, or at width when there
            // is none or only one at 0: width 5 folds "ab cd ef" into "ab " and "cd ef".
            const std::size_t cut = space == std::string_view::npos || space == 0 ? width : space + 1;
            folded.append(line.substr(0, cut)) += '\n';
            line.remove_prefix(cut);
        }
        folded += line;
        if (index + 1 < lines.size())
            folded += '\n';
    }
    return folded;
}

std::string WithNoBreakSpaces(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string pasted;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t runEnd = std::min(text.find_first_not_of(' ', at), text.size());
        // At a non-space, find_first_not_of returns at itself, so single spaces and other
        // characters are copied one unit at a time.
        if (runEnd - at < 2) {
            pasted += text[at++];
            continue;
        }
        for (std::size_t space = 0; space < runEnd - at; ++space)
            pasted += space % 2 == 0 ? kNoBreakSpace : " ";
        at = runEnd;
    }
    return pasted;
}

std::string WithTwoSpacesMadeOne(std::string_view text) {
    std::string tidied;
    for (std::size_t at = 0; at < text.size(); ++at) {
        tidied += text[at];
        if (text[at] == ' ' && at + 1 < text.size() && text[at + 1] == ' ')
            ++at;
    }
    return tidied;
}

std::string CutAfterLine(std::string_view text, int lines) {
    std::size_t end = 0;
    for (int seen = 0; seen < lines; ++seen) {
        const std::size_t lineFeed = text.find('\n', end);
        if (lineFeed == std::string_view::npos)
            return std::string(text);
        end = lineFeed + 1;
    }
    return std::string(text.substr(0, end));
}

std::string WithLinesDeleted(std::string_view text, int first, int count) {
    const std::string kept = CutAfterLine(text, first - 1);
    // The tail starts where the first first - 1 + count lines end: "a\nb\nc" with first 2 and
    // count 1 gives "a\n" plus "c".
    return kept + std::string(text.substr(CutAfterLine(text, first - 1 + count).size()));
}

} // namespace hushlattice::engine::testing
