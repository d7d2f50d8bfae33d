#pragma once

#include "cli/ToolError.h"
#include "hushlattice/HushLatticeText.h"

#include <string>

namespace hushlattice::cli {

// What a reading shows of damage to its message, as a clause: how many pairs of gaps in the message block
// disagree, and whether the message failed its check. Empty when the reading shows none.
std::string damageFound(const engine::HushLatticeText& reading);

// The error that refuses a damaged message, with exit status Corrupt.
ToolError damagedMessageError(const engine::HushLatticeText& reading);

} // namespace hushlattice::cli
