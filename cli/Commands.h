#pragma once

#include <QStringList>

namespace hushlattice::cli {

// Runs the tool on its arguments (the program's name first) and returns the exit status. Results go to
// standard output, errors and warnings to standard error.
int run(const QStringList& arguments);

} // namespace hushlattice::cli
