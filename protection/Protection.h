#pragma once

#include "protection/SecretBytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hushlattice::protection {

// A message protected with a passphrase is an ordinary message to the hidden format, its armored text: a marker
// that names the protection and its version, then the key derivation's salt, the ciphertext and its tag, all in
// the format's cheapest characters. A reader that knows nothing of protection shows the armored text.

// The plaintext, UTF-8, sealed under a key derived from the passphrase and a fresh random salt. Throws
// std::bad_alloc when the memory for deriving the key cannot be had.
std::u16string seal(std::string_view plaintext, const SecretBytes& passphrase);

// Whether the message starts with the marker. Such a message is meant to be opened, never shown as it stands,
// even when the rest of it is damaged.
bool isProtected(std::u16string_view message);

// The plaintext, or nothing when the passphrase is wrong or the message was damaged: the two cannot be told
// apart. A message opens only exactly as it was sealed. Throws std::bad_alloc as seal does.
std::optional<std::string> open(std::u16string_view message, const SecretBytes& passphrase);

// The room that a protected message of plaintextBytes takes, counted as the engine's messageBlockBits counts a
// message: its whole block, start digit, characters, terminator and check digit.
std::int64_t requiredBits(std::size_t plaintextBytes);

// The most plaintext bytes that a protected message can hold in that much room, counted as requiredBits counts;
// 0 when not even one byte fits.
std::size_t plaintextCapacity(std::int64_t bits);

} // namespace hushlattice::protection
