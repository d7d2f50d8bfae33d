#pragma once

namespace hushlattice::protection {

// Starts libsodium once for the whole program; every use of it comes after. Throws std::runtime_error when
// libsodium cannot start.
void startSodium();

} // namespace hushlattice::protection
