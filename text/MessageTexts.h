#pragma once

#include "hushlattice/Reading.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hushlattice::text {

// What the windows, the command-line tool and the page say about a hidden message, and how they measure it.

// The least room, in bits, that any message needs: its start digit and one character, and its terminator and
// check digit.
inline constexpr std::int32_t kMinimumMessageBits = 16;

std::u16string noMessageText();  // the text holds no hidden message
std::u16string tooShortText();   // the text has less than kMinimumMessageBits of room
std::u16string corruptionText(); // the message failed its check

// Whether a message is protected with a passphrase, as the windows and the tool's info say it.
std::u16string protectionText(bool protectedMessage);

// What a reading that found no message says: that the text is too short to hold one, or that it holds none.
std::u16string nothingFoundText(std::int32_t bitsAvailable);

// What a reading shows of damage to its message, as a clause: how many pairs of gaps in the message block disagree,
// and whether the message failed its check ("2 pairs of its gaps disagree and it failed its check") or the text
// ends before it ("the text ends before the message's check"); for a message lost before its integrity tag, that the
// tag was found and the message could not be read. Empty when the reading shows none.
std::u16string damageFound(const engine::Reading& reading);

// A damaged message refused: the corruption text and what the reading found.
std::u16string damagedText(const engine::Reading& reading);

// A message that a repair found as written, as every front end says it: "The message was damaged and has been
// repaired: 2 gaps changed, 1 gap lost, near line 14." Only the kinds of repair that were made are named.
std::u16string repairedText(const engine::Repairs& repairs);

// A protected message that did not open where the reading shows damage, or, without damage, for a wrong passphrase
// or damage that the reading could not see, as the tool and the page say it and as the windows say it.
std::u16string damagedUnopenedText(const engine::Reading& reading);
std::u16string wrongPassphraseText();
std::u16string wrongPassphraseSentence();

// A protected message that is not opened because no passphrase was given, as the page says it.
std::u16string lockedText();

// Whether a message whose whole block takes bitsNeeded fits in that room: only a whole block reads back whole.
// Nothing fits where nothing can be hidden (bitsNeeded 0).
bool blockFits(std::int64_t bitsNeeded, std::int64_t bitsAvailable);

// A share of the room in whole percent: up to the next whole number unless the fraction is below a thousandth.
// The room must not be 0.
std::int64_t sharePercent(std::int32_t bits, std::int32_t room);

// A number as the reader's locale writes it, for the texts that carry numbers.
using NumberText = std::function<std::u16string(std::int64_t)>;

// The label beside a message as it is typed, as the windows and the page show it: "(No message entered)",
// "This message uses 12% of the available space", "This message exceeds the available space by 3%" and the like.
// empty: nothing but spaces typed; bitsNeeded: the room of its whole block, 0 when nothing of it can be hidden.
// The excess, which may run to many digits, is written by number; a share of at most 100% in plain digits.
// protectable: the message, protected with a passphrase, would fit, which a message of which nothing can be hidden
// is told.
std::u16string fitText(bool empty, std::int32_t bitsNeeded, std::int32_t bitsAvailable, const NumberText& number,
                       bool protectable = false);

} // namespace hushlattice::text
