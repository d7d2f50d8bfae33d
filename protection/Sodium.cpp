#include "protection/Sodium.h"

#include <sodium.h>
#include <stdexcept>

namespace hushlattice::protection {

void startSodium() {
    // sodium_init may be called again and from any thread: later calls only answer that it has started.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start, so no passphrase can be used");
}

} // namespace hushlattice::protection
