#pragma once

#include "cli/ToolError.h"
#include "protection/Shown.h"

namespace hushlattice::cli {

// The error with which the tool refuses what a reading shows: every outcome but Sound and Repaired, each with its exit
// status (NoMessage, Corrupt for a damaged message, NotOpened for a protected one that is not opened and for a
// passphrase given for a plain message).
ToolError refusal(const protection::Shown& shown);

} // namespace hushlattice::cli
