// Stands in for the message information window until its own source replaces this file: Info opens nothing.
#include "HushLatticeInterface.h"

namespace hushlattice {

void ShowMessageInfo() {}

} // namespace hushlattice
