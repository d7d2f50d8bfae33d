/*
 * Wraps seal and open around a message as the user types and reads it. plaintextOf gives the one
 * UTF-8 plaintext that sealMessage seals and sealedMessageBits counts, so the counted room matches
 * what is sealed. openMessage turns the line breaks back to LF and strips outer spaces again.
 */
#include "protection/ProtectedMessage.h"

#include "hushlattice/OuterSpaces.h"
#include "protection/Protection.h"
#include "text/LineBreaks.h"
#include "text/Unicode.h"

#include <algorithm>
#include <limits>

namespace hushlattice::protection {

namespace {

// The plaintext that a typed message is sealed as.
std::string plaintextOf(std::u16string_view typed) {
    return text::toUtf8(text::withCrLfBreaks(engine::withoutOuterSpaces(typed)));
}

} // namespace

std::u16string sealMessage(std::u16string_view typed, const SecretBytes& passphrase) {
    const std::string plaintext = plaintextOf(typed);
    // A message of nothing but spaces gives an empty string, never an armored empty plaintext.
    return plaintext.empty() ? std::u16string() : seal(plaintext, passphrase);
}

std::int32_t sealedMessageBits(std::u16string_view typed) {
    const std::size_t plaintextBytes = plaintextOf(typed).size();
    if (plaintextBytes == 0)
        return 0;
    // requiredBits counts in 64 bits; the clamp keeps a huge plaintext from wrapping into a
    // negative 32-bit count.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(requiredBits(plaintextBytes), std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::u16string> openMessage(std::u16string_view hidden, const SecretBytes& passphrase) {
    const std::optional<std::string> plaintext = open(hidden, passphrase);
    if (!plaintext)
        return std::nullopt;
    return std::u16string(engine::withoutOuterSpaces(text::withLfBreaks(text::fromUtf8(*plaintext))));
}

} // namespace hushlattice::protection
