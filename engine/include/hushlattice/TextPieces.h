#pragma once

#include <functional>
#include <string_view>

namespace hushlattice::engine {

// What a caller says about a text that it feeds to the engine in pieces: where its lines end, and where its
// trailing edge waits.

// Where lines end. The windows' texts break lines at CR LF alone; files at every LF, with or without a CR before
// it. A CR that no LF follows is an ordinary character either way.
enum class LineBreaks { CrLf, LineFeed };

// Where a reading or a writing keeps the units of a text's trailing edge until it knows whether more text follows.
// An edge may be as long as the text (a text that ends in a million blank lines), so a caller that streams a text
// of any length keeps it where it costs no memory; by default a writing keeps it in memory, beside a text that is
// there whole anyway, and a reading, which needs none of its units, keeps nothing of it. A held edge that text
// follows is walked again piece by piece, and what it gives goes on at each piece.
template <class Unit> class HeldUnits {
public:
    using Take = std::function<void(std::basic_string_view<Unit>)>;

    virtual ~HeldUnits() = default;
    virtual void append(std::basic_string_view<Unit> units) = 0;
    virtual bool empty() const = 0;
    // Hands the units back in order, in pieces of any split, and forgets them.
    virtual void takeAll(const Take& take) = 0;
};

} // namespace hushlattice::engine
