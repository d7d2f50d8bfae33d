/*
 * Copies UTF-8 pieces byte by byte, turning each C2 A0 pair into a space; a C2 ending a piece
 * waits in leadPending_, so a pair split across pieces still matches.
 */
#include "cli/NoBreakSpaces.h"

namespace hushlattice::cli {

namespace {

constexpr char kLead = '\xC2';
constexpr char kNoBreakSpaceTrail = '\xA0';

} // namespace

std::string_view NoBreakSpacesMadeSpaces::convert(std::string_view piece) {
    converted_.clear();
    for (const char byte : piece) {
        if (leadPending_) {
            leadPending_ = false;
            if (byte == kNoBreakSpaceTrail) {
                converted_ += ' ';
                continue;
            }
            converted_ += kLead;
        }
        if (byte == kLead)
            leadPending_ = true;
        else
            converted_ += byte;
    }
    return converted_;
}

} // namespace hushlattice::cli
