#pragma once

#include "engine/src/Workings.h"
#include "hushlattice/RandomDigits.h"
#include "hushlattice/TextPieces.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The gap rules over a text that arrives in pieces of any split: mid-line, between a CR and its LF, within a
// UTF-8 sequence. Units are UTF-8 bytes (char) or UTF-16 units (char16_t); every unit the rules look at is a code
// point up to the space, one unit in either form. The text's edges (every unit up to the space before its first
// and after its last other unit) hold no gap and pass on unchanged. A gap is a run of spaces with another
// character of its line on both sides. It hands the text on to a sink in sequence, as units kept, runs of spaces
// kept, and gaps.
template <class Unit> class GapWalker {
public:
    // The trailing edge is held in heldEdge; without one, a sink that can take back what an edge gave it (a
    // reading, which needs only the gaps' digits) walks the edge at once and holds none of it.
    GapWalker(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge);

    template <class Sink> void feed(std::basic_string_view<Unit> piece, Sink& sink);
    template <class Sink> void finish(Sink& sink);
    // Whether an edge walked at once may yet be the text's trailing edge.
    bool edgeOpen() const { return edgeOpen_; }
    LineBreaks lineBreaks() const { return lineBreaks_; }

private:
    // Where the walk stands in its line; walk works on a copy, so that the sink's writes cannot touch it.
    struct LineState {
        bool lineBegun = false;              // the line has had a character other than the space
        bool inFirstWord = false;            // within the line's first word
        int firstWordUnits = 0;              // UTF-16 units of that word so far, counted up to 2
        std::size_t openRun = 0;             // spaces of a run after the line's first character, not yet settled
        bool runAfterFirstCharacter = false; // that run began right after a first word of one UTF-16 unit
        bool returnPending = false;          // a CR that the next unit may pair with an LF
    };

    template <class Sink> void walk(const Unit* at, const Unit* end, Sink& sink);
    // Holds units that may be the trailing edge, or walks them at once where the sink can take them back.
    template <class Sink> void holdEdge(const Unit* from, const Unit* end, Sink& sink);
    // Walks the held edge, now known to be followed by text; the sink settles after each piece of it.
    template <class Sink> void walkHeldEdge(Sink& sink);
    template <class Sink> const Unit* skim(const Unit* at, const Unit* end, Sink& sink) const;
    template <class Sink> static void takeWord(const Unit* from, const Unit* end, LineState& line, Sink& sink);

    LineBreaks lineBreaks_;
    bool textBegun_ = false; // past the leading edge
    // Units up to the space after the last other unit: the trailing edge, unless more text follows.
    std::unique_ptr<HeldUnits<Unit>> heldEdge_;
    bool edgeOpen_ = false; // units walked at once may be the trailing edge
    LineState line_;
};

// Reads one digit from every gap and counts the room: two bits a gap, except a gap right after a line's first
// word of one character, which is read and written but not offered.
template <class Unit> class GapReader {
public:
    using TakeDigits = std::function<void(std::string_view)>;

    // Holds no edge: the units that may be the trailing edge are read at once, and what they gave is taken back
    // when the text ends there.
    explicit GapReader(LineBreaks lineBreaks = LineBreaks::CrLf) : walker_(lineBreaks, nullptr) {}
    // The edge is held in heldEdge, when one is given, and the digits read from it go to takeDigits as they come,
    // so that a long edge full of gaps costs no memory either.
    GapReader(LineBreaks lineBreaks, std::unique_ptr<HeldUnits<Unit>> heldEdge, TakeDigits takeDigits)
        : walker_(lineBreaks, std::move(heldEdge)), takeDigits_(std::move(takeDigits)) {}

    void feed(std::basic_string_view<Unit> piece);
    void finish();

    // One digit a gap, in gap sequence, since the last clearDigits.
    const std::string& digits() const { return digits_; }
    // Forgets the digits read so far, so that a caller reading a long text need not hold them all; their room
    // stays for the next piece.
    void clearDigits() {
        digits_.clear();
        edgeDigit_ = 0;
    }
    std::int32_t bitsAvailable() const;

    // An edge read at once that no text has followed yet: its digits, from edgeBegin() in digits() on (0 when it
    // began before the last clearDigits), are taken back by finish(); its room counts only once text follows it.
    // Each edge has its number.
    bool edgeOpen() const { return walker_.edgeOpen(); }
    std::size_t edgeBegin() const { return edgeDigit_; }
    std::uint64_t edgesBegun() const { return edgesBegun_; }

private:
    friend class GapWalker<Unit>;
    void keep(const Unit*, std::size_t) {}
    void lineBreak() {}
    void leadingEdge(const Unit*, std::size_t) {}
    void keepSpaces(std::size_t) {}
    void gap(std::size_t spaces, bool afterFirstCharacter);
    void blockGaps(const Unit* block, std::uint64_t spaces, int end, std::uint64_t lineFeeds);
    void settle();
    void beginEdge();
    void dropEdge();

    GapWalker<Unit> walker_;
    TakeDigits takeDigits_;
    std::string digits_;
    std::int64_t bits_ = 0;
    std::int64_t edgeBits_ = 0; // the room before the open edge
    std::size_t edgeDigit_ = 0; // where its digits begin in digits_
    std::uint64_t edgesBegun_ = 0;
};

// Rewrites every gap of each piece: each digit of the stream fills two gaps in a row, then three 0, then the tag and
// its copies among random digits, then random digits alone (all 0 when there is no message), to the last gap of the
// text. The room that the stream was made for holds the tag; each copy goes in whole or not at all: the output from
// a copy's first gap is held until its last gap is written, and where the text ends first, or the copy would reach
// more than kHeldUnits further, its gaps are given random digits instead.
template <class Unit> class GapWriter {
public:
    using Write = std::function<void(std::basic_string_view<Unit>)>;
    // A copy is left out where its last gap would lie more than this many units after its first: so much of the text
    // is held at most, whatever its lines, where in prose a copy takes some 500.
    static constexpr std::size_t kHeldUnits = 65536;

    // The edge is held in heldEdge, or in memory without it.
    GapWriter(std::string_view stream, std::string_view tag, bool hasMessage, RandomDigits& random,
              LineBreaks lineBreaks = LineBreaks::CrLf, std::unique_ptr<HeldUnits<Unit>> heldEdge = nullptr);

    // Hands the rewritten piece to write a block at a time; a few units at its end may wait for the next piece, and
    // all from the first gap of a copy not yet written whole.
    void feed(std::basic_string_view<Unit> piece, const Write& write);
    void finish(const Write& write);
    // The same, appended to out.
    void feed(std::basic_string_view<Unit> piece, std::basic_string<Unit>& out);
    void finish(std::basic_string<Unit>& out);

private:
    friend class GapWalker<Unit>;
    void keep(const Unit* units, std::size_t count);
    void keepSpaces(std::size_t count);
    void lineBreak() {}
    void leadingEdge(const Unit* units, std::size_t count) { keep(units, count); }
    void gap(std::size_t spaces, bool afterFirstCharacter);
    // The units of a block up to end, whose runs of spaces (bit i for unit i) are all gaps; the line feeds that
    // begin new lines there (each between two words) matter only to the room. The text goes on for at least 16
    // bytes after end.
    void blockGaps(const Unit* block, std::uint64_t spaces, int end, std::uint64_t lineFeeds);
    // The digits of the next count gaps, 0 to 32, two bits a gap with the first lowest.
    std::uint64_t nextGapDigits(int count);
    // Adds the lead's digits from filled on, as far as count; gives the gaps filled.
    int takeLeadDigits(std::uint64_t& gapDigits, int filled, int count);
    // The gaps that have had their digits, while the lead lasts.
    std::uint64_t gapsTaken() const { return 2 * nextLeadDigit_ - (repeat_ ? 1 : 0); }
    // Whether a gap written may belong to a copy still to be written whole.
    bool noting() const { return nextCopy_ < copies_.size(); }
    // A gap written at offset in the output held and gathered: it may begin, fill or end the next copy.
    void noteGap(std::uint64_t gap, std::size_t offset);
    // Gives the copy's gaps written so far random digits, and the rest of it random digits to come.
    void dropCopy();
    // Done with the copy: what is held goes out at the next flush.
    void endCopy();
    // Where the output gathered so far ends, counted from the start of what is held.
    std::size_t outputEnd() const { return held_.size() + static_cast<std::size_t>(cursor_ - block_.get()); }
    // Whether more units of output would take a copy held so far that its last gap must lie beyond kHeldUnits.
    bool outgrows(std::size_t more) const { return holding_ && outputEnd() + more - heldGaps_.front() > kHeldUnits; }
    // Units that go out: held while a copy is, after what was held before them.
    void emit(std::basic_string_view<Unit> units);
    // The output gathers in a block of its own and goes to the caller's string a block at a time.
    void makeRoom(std::size_t units);
    void flush();
    void settle() {}

    // The digits of each copy, as places in lead_: written whole or not at all.
    struct CopyPlace {
        std::size_t begin;
        std::size_t end;
    };

    GapWalker<Unit> walker_;
    // The stream, its three 0, its tag and copies, before the random digits alone, with a mark where a random digit
    // goes between them.
    std::string lead_;
    std::vector<CopyPlace> copies_;
    std::size_t nextCopy_ = 0; // the first copy not yet written whole or dropped
    bool hasMessage_;
    RandomDigits& random_;
    std::size_t nextLeadDigit_ = 0;
    int digit_ = 0;
    bool repeat_ = false; // digit_ has its second gap to fill
    static constexpr std::size_t kBlockUnits = 16384;
    std::unique_ptr<Unit[]> block_;
    Unit* cursor_;
    const Write* write_ = nullptr;
    // The output from the first gap of a copy on, while the copy is being written, and what of it is left to go
    // out after the copy; where its gaps lie in it (gathered in the block, past held_'s end, before a flush).
    std::basic_string<Unit> held_;
    std::vector<std::size_t> heldGaps_;
    bool holding_ = false;
};

} // namespace hushlattice::engine
