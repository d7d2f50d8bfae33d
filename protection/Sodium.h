#pragma once

#include <string_view>

namespace hushlattice::protection {

// Starts libsodium once for the whole program; every use of it comes after. Throws std::runtime_error when
// libsodium cannot start.
void startSodium();

// The version of the libsodium linked in, as it reports itself; it needs no start.
std::string_view sodiumVersion();

} // namespace hushlattice::protection
