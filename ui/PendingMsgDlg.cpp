// Stands in for the message dialog until its own source replaces this file: Add message and View message open nothing.
#include "HushLatticeInterface.h"

namespace hushlattice {

void ShowMessageDialog() {}

} // namespace hushlattice
