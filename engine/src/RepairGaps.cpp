#include "engine/src/RepairGaps.h"

#include <algorithm>
#include <type_traits>

namespace hushlattice::engine {

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
// Tab stops, as fmt and terminals set them.
constexpr std::size_t kTabColumns = 8;
// Any character of a word that the rules do not look at, in UTF-8's bytes above 0x7F.
constexpr char32_t kPartOfWord = 0xFFFD;
constexpr int kWidestDigit = 3;
// No writer writes a gap this wide.
constexpr std::size_t kWideSpaces = 5;

std::int32_t CountBefore(const std::vector<std::uint32_t>& gaps, std::size_t count) {
    return static_cast<std::int32_t>(std::lower_bound(gaps.begin(), gaps.end(), count) - gaps.begin());
}

} // namespace

template <class Unit>
RepairGaps<Unit>::RepairGaps(LineBreaks lineBreaks, std::size_t limit)
    : lineBreaks_(lineBreaks), format_(false, limit), transit_(true, limit) {}

template <class Unit> void RepairGaps<Unit>::feed(std::basic_string_view<Unit> piece) {
    using Value = std::make_unsigned_t<Unit>;
    // In UTF-8 U+00A0 is C2 A0; every other byte above 0x7F is a part of a word alike.
    const auto character = [](Value value) -> char32_t {
        return sizeof(Unit) == 2 || value < 0x80 ? value : kPartOfWord;
    };
    const auto inWord = [](Value value) { return value > 0x20 && value != 0xA0 && value != 0xC2; };
    for (std::size_t at = 0; at < piece.size(); ++at) {
        if (released_ || (format_.reading.gaps.full() && transit_.reading.gaps.full()))
            return;
        const auto value = static_cast<Value>(piece[at]);
        if (!leadPending_ && inWord(value)) {
            // Of a word, only its first unit (which may end a run) and its last three (a sentence's end, closed by
            // as many as two quotes or brackets) matter.
            std::size_t last = at;
            while (last + 1 < piece.size() && inWord(static_cast<Value>(piece[last + 1])))
                ++last;
            unit(character(value));
            const std::size_t tail = std::max(at + 1, last < 2 ? 0 : last - 2);
            column_ += tail - at - 1;
            for (std::size_t end = tail; end <= last; ++end)
                unit(character(static_cast<Value>(piece[end])));
            at = last;
        } else if (!returnPending_ && (value == ' ' || (value == '\n' && lineBreaks_ == LineBreaks::LineFeed))) {
            // A run of spaces, or of line breaks, goes at once: it changes only a run's width or the count of lines.
            std::size_t last = at;
            while (last + 1 < piece.size() && static_cast<Value>(piece[last + 1]) == value)
                ++last;
            if (value == ' ')
                spaces(last - at + 1);
            else
                lineBreaks(last - at + 1);
            at = last;
        } else if (sizeof(Unit) == 2) {
            unit(value);
        } else if (leadPending_) {
            leadPending_ = false;
            if (value == 0xA0) {
                unit(kNoBreakSpace);
            } else {
                unit(kPartOfWord);
                --at; // the byte after a lead that begins no no-break space is read on its own
            }
        } else if (value == 0xC2) {
            leadPending_ = true;
        } else {
            unit(character(value));
        }
    }
}

template <class Unit> void RepairGaps<Unit>::unit(char32_t unit) {
    if (returnPending_) {
        returnPending_ = false;
        if (unit == U'\n') {
            lineBreak();
            return;
        }
        // A CR without its LF is an ordinary character, but in the text's leading edge.
        ++column_;
        if (textBegun_) {
            format_.character(U'\r', *this);
            transit_.character(U'\r', *this);
        }
    }
    if (unit == U'\r') {
        returnPending_ = true;
        return;
    }
    if (unit == U'\n' && lineBreaks_ == LineBreaks::LineFeed) {
        lineBreak();
        return;
    }
    if (unit == U'\t') {
        // fmt writes a run of spaces that reaches a tab stop as tabs where the text it read held a tab: each stands
        // for the spaces to the next stop, counted in bytes as fmt counts them.
        const std::size_t spaces = kTabColumns - column_ % kTabColumns;
        column_ += spaces;
        if (textBegun_) {
            format_.character(U'\t', *this);
            transit_.spaces(Space::Tab, spaces);
        }
        return;
    }
    if (unit == U' ') {
        spaces(1);
        return;
    }
    column_ += sizeof(Unit) == 1 && unit == kNoBreakSpace ? 2 : 1;
    if (textBegun_ || unit > U' ') {
        textBegun_ = true;
        format_.character(unit, *this);
        if (unit == kNoBreakSpace)
            transit_.spaces(Space::NoBreak, 1);
        else
            transit_.character(unit, *this);
    }
}

template <class Unit> void RepairGaps<Unit>::spaces(std::size_t count) {
    column_ += count;
    format_.spaces(Space::Plain, count);
    transit_.spaces(Space::Plain, count);
}

template <class Unit> void RepairGaps<Unit>::lineBreaks(std::size_t count) {
    // Past its second break a walk stands at a blank line's start, whatever it stood at: each further break counts a
    // line, and nothing more.
    for (std::size_t line = 0; line < std::min<std::size_t>(count, 2); ++line)
        lineBreak();
    if (count > 2) {
        for (Walk* walk : {&format_, &transit_})
            walk->reading.lines.lineBreaks(walk->reading.gaps.size(), static_cast<std::int32_t>(count - 2));
    }
}

template <class Unit> void RepairGaps<Unit>::lineBreak() {
    format_.lineBreak(*this);
    transit_.lineBreak(*this);
    column_ = 0;
}

template <class Unit> void RepairGaps<Unit>::Walk::spaces(Space kind, std::size_t count) {
    // A run that a break split (fold -s breaks within a run that reaches the width) goes on after the break.
    if (!lineBegun && !breakPending)
        return;
    if (run == 0)
        runAfterSentence = sentenceEnded;
    run += count;
    runNoBreak = runNoBreak || kind == Space::NoBreak;
    runTab = runTab || kind == Space::Tab;
}

template <class Unit> void RepairGaps<Unit>::Walk::character(char32_t unit, RepairGaps& owner) {
    if (breakPending)
        resolveBreak(true, owner);
    if (run != 0)
        gap(false, owner);
    run = 0;
    runNoBreak = runTab = false;
    lineBegun = true;
    // A closing quote or bracket after a sentence's end ends it still.
    const bool closes = unit == U'"' || unit == U'\'' || unit == U')';
    sentenceEnded = unit == U'.' || unit == U'!' || unit == U'?' || (closes && sentenceEnded);
    if (unit > U' ')
        wordGaps = reading.gaps.size();
}

template <class Unit> void RepairGaps<Unit>::Walk::lineBreak(RepairGaps& owner) {
    if (breakPending)
        resolveBreak(false, owner); // a blank line, or one of spaces only: the break stands
    if (routes && lineBegun && run != 0) {
        breakPending = true; // the run waits, to be a gap if a word begins the next line
    } else {
        reading.lines.lineBreak(reading.gaps.size());
        run = 0;
        runNoBreak = runTab = false;
    }
    lineBegun = false;
}

template <class Unit> void RepairGaps<Unit>::Walk::resolveBreak(bool joined, RepairGaps& owner) {
    breakPending = false;
    if (joined) {
        gap(true, owner);
        reading.lines.lineJoined(reading.gaps.size());
    } else {
        reading.lines.lineBreak(reading.gaps.size());
    }
    run = 0;
    runNoBreak = runTab = false;
}

template <class Unit> void RepairGaps<Unit>::Walk::gap(bool joined, RepairGaps& owner) {
    const std::size_t index = reading.gaps.size();
    if (reading.gaps.full())
        return;
    reading.gaps.append(
        {static_cast<int>(std::min<std::size_t>(run - 1, kWidestDigit)), runAfterSentence, run >= kWideSpaces});
    if (runNoBreak)
        owner.noBreakGaps_.push_back(static_cast<std::uint32_t>(index));
    if (joined)
        owner.joinedGaps_.push_back(static_cast<std::uint32_t>(index));
    owner.tabbedGaps_ += runTab ? 1 : 0;
}

template <class Unit> void RepairGaps<Unit>::finish() {
    if (released_)
        return;
    for (Walk* walk : {&format_, &transit_})
        walk->reading.gaps.rollBack(walk->wordGaps);
}

template <class Unit> std::int32_t RepairGaps<Unit>::noBreakGapsBefore(std::size_t count) const {
    return CountBefore(noBreakGaps_, count);
}

template <class Unit> std::int32_t RepairGaps<Unit>::joinedGapsBefore(std::size_t count) const {
    return CountBefore(joinedGaps_, count);
}

template <class Unit> std::size_t RepairGaps<Unit>::firstDifferentGap() const {
    if (noBreakGaps_.empty() || joinedGaps_.empty())
        return noBreakGaps_.empty() ? joinedGaps_.front() : noBreakGaps_.front();
    return std::min(noBreakGaps_.front(), joinedGaps_.front());
}

template <class Unit> void RepairGaps<Unit>::release() {
    released_ = true;
    for (Walk* walk : {&format_, &transit_}) {
        walk->reading.gaps.release();
        walk->reading.lines.release();
    }
    noBreakGaps_ = {};
    joinedGaps_ = {};
}

template class RepairGaps<char>;
template class RepairGaps<char16_t>;

} // namespace hushlattice::engine
