#pragma once

#include <string>
#include <string_view>

namespace hushlattice::cli {

// Turns every no-break space (U+00A0) of a UTF-8 text fed in pieces of any split into a space: a text whose message a
// repair read with them as spaces is written back with the spaces that its gaps hold.
class NoBreakSpacesMadeSpaces {
public:
    // The piece with its no-break spaces made spaces; valid until the next call. A lead byte at its end waits for
    // the next piece.
    std::string_view convert(std::string_view piece);

private:
    std::string converted_;
    bool leadPending_ = false; // the last piece ended in the first byte of a no-break space's two
};

} // namespace hushlattice::cli
