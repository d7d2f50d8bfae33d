#pragma once

#include "protection/SecretBytes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hushlattice::protection {

// What seal and open fix, opened for the tests and the fuzz target: the salt and the cost of deriving the key.

// "HushLattice, protected", version A: what every armored text starts with.
inline constexpr std::u16string_view kMarker = u"HLPA";

// Argon2id's passes and memory.
struct KeyCost {
    unsigned long long passes;
    std::size_t memoryBytes;
};

// The cost of the protection's version A: libsodium's interactive limits, 2 passes over 64 MiB. The windows
// derive a key on their one thread whenever a message is protected or opened, so the cost is the most that
// keeps that wait short; the passphrase's strength carries the rest. The cost is not written into the message:
// a new cost needs a new version.
inline constexpr KeyCost kKeyCost{2, std::size_t{64} << 20};

using Salt = std::array<unsigned char, 16>;

std::u16string sealWith(std::string_view plaintext, const SecretBytes& passphrase, const Salt& salt,
                        const KeyCost& cost);
std::optional<std::string> openWith(std::u16string_view message, const SecretBytes& passphrase, const KeyCost& cost);

} // namespace hushlattice::protection
