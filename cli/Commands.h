#pragma once

#include <string>
#include <vector>

namespace hushlattice::cli {

// Runs the tool on its arguments as the system gave them (the program's name first) and returns the exit status.
// Results go to standard output, errors and warnings to standard error; running out of memory, or any other
// failure such as libsodium that cannot start, is an error too, with exit status 2.
int run(const std::vector<std::string>& arguments);

} // namespace hushlattice::cli
