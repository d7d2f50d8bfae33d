// Stands in for the help window until its own source replaces this file: Help opens nothing.
#include "HushLatticeInterface.h"

namespace hushlattice {

void ShowHelp() {}

} // namespace hushlattice
