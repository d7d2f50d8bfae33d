#pragma once

#include "cli/Sink.h"

#include <string>
#include <vector>

namespace hushlattice::cli {

// Runs the tool on its arguments as the system gave them (the program's name first) and returns the exit status.
// Results go to out, errors and warnings to err; running out of memory, or any other failure such as libsodium
// that cannot start, is an error too, with exit status 2. A failure to write err itself goes unsaid.
int run(const std::vector<std::string>& arguments, Sink& out, Sink& err);

} // namespace hushlattice::cli
