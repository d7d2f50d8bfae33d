#include "protection/Sodium.h"

#include <sodium.h>
#include <stdexcept>

namespace hushlattice::protection {

void startSodium() {
    // sodium_init may be called again and from any thread: later calls only answer that it has started.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start, so no passphrase can be used");
}

std::string_view sodiumVersion() {
    return sodium_version_string();
}

} // namespace hushlattice::protection
