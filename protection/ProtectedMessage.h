#pragma once

#include "protection/SecretBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hushlattice::protection {

// A message that the user types or reads, protected and opened the same way by the windows, the tool and the page.
// Sealing takes the typed message without its outer spaces, with every line break the engine's CR LF, as UTF-8;
// opening gives it back with LF line breaks and without outer spaces, as every shown message is. A lone surrogate
// is sealed as U+FFFD, and bytes that are not UTF-8 open as U+FFFD.

// The protected message for the engine, from a message with LF or CR LF line breaks; empty when nothing but spaces
// was typed, which hides no message. Throws std::bad_alloc as seal does.
std::u16string sealMessage(std::u16string_view typed, const SecretBytes& passphrase);

// The room, counted as the engine's messageBlockBits counts it, that sealMessage's result takes: 0 for nothing but
// spaces, and at most the largest std::int32_t.
std::int32_t sealedMessageBits(std::u16string_view typed);

// The message that the engine's hidden message protects, as it is shown; nothing when the passphrase is wrong or
// the message was damaged, and an empty one when it holds nothing but spaces, which is no message to show. Throws
// std::bad_alloc as open does.
std::optional<std::u16string> openMessage(std::u16string_view hidden, const SecretBytes& passphrase);

} // namespace hushlattice::protection
