#pragma once

#include "hushlattice/DateValue.h"
#include "hushlattice/OuterSpaces.h"

#include <cstdint>
#include <string>

namespace hushlattice::engine {

// State of an information item after a reading or a writing, with the values that the format's readers use.
enum class StateValue : std::int16_t {
    None = 0,
    Present = -1,
    InsufficientSpace = 1,
    Corrupt = 2,
};

// The information block as a reading found it or a writing recorded it: who made the message, and when.
struct Info {
    StateValue infoState = StateValue::None;
    std::int16_t creatorKind = 0;
    std::u16string creatorName;
    std::int16_t creatorVersion = 0;
    StateValue dateState = StateValue::None;
    StateValue timeState = StateValue::None;
    DateValue createdOn;

    bool operator==(const Info&) const = default;
};

// Whether a reading whose message is damaged searches for the message as written (see Reading::repaired).
enum class Repair { Search, Off };

// What a repair set right to find the message as written, counted in gaps of the text as it is now.
struct Repairs {
    std::int32_t gapsChanged = 0;  // single gaps whose count of spaces was set right (a pair that disagreed)
    std::int32_t pairsChanged = 0; // pairs whose two gaps were changed alike, both set right
    std::int32_t gapsAdded = 0;    // gaps that the writer did not write (a word inserted, two lines joined)
    std::int32_t gapsLost = 0; // gaps that the writer wrote and the text no longer has (a word deleted, a line split)
    // Gaps read with their no-break spaces as spaces: a rich-text box writes a run of spaces as no-break spaces and
    // spaces in turn.
    std::int32_t noBreakSpaces = 0;
    // Gaps read across the line break after their spaces: a line broken after a run of spaces keeps the run at its
    // end.
    std::int32_t breaksJoined = 0;
    std::int32_t nearLine = 0; // line of the text (1 = first) where the first repair lies; 0 when none

    bool operator==(const Repairs&) const = default;
};

// What the reading of a cover text found.
struct Reading {
    // The hidden message, empty when the text holds none.
    std::u16string message;
    // True when the message failed its check: its block's check digit, or the check value of the integrity tag
    // after its stream; and when the text ends before the message's check, since nothing then proves it.
    bool corrupt = false;
    // True when the text ends before the message's check: before its block's terminator or check digit (a text cut
    // short, or a partial block), or within the check value of its tag.
    bool cutShort = false;
    // True when an integrity tag follows the stream, or a marker of one lies where the stream as read does not end.
    bool tagged = false;
    // Disagreeing digit pairs in the whole text.
    std::int32_t errorCount = 0;
    // Those of them inside the message block (start digit, characters, terminator, check digit); a pair counts
    // where it gives its stream digit, its first.
    std::int32_t messageErrors = 0;
    // The room of the text in bits.
    std::int32_t bitsAvailable = 0;
    Info info;
    // True when the message was damaged and a repair proved the message as written: the integrity tag's check
    // value matches the repaired message block. message and info are then the repaired ones, and the reading is
    // as a text as written would give: corrupt, cutShort and messageErrors are false/0, tagged is true;
    // errorCount still counts the disagreeing pairs of the text as it is.
    bool repaired = false;
    Repairs repairs;

    // A failed check or a disagreeing pair in the message block. The check digit alone lets a quarter of all damage
    // through, the integrity tag next to none; a text as written has no such pair.
    bool messageDamaged() const { return corrupt || messageErrors > 0; }
    // An integrity tag found and damage seen, but no message read (nothing but spaces): a message was written and is
    // lost, where a text without a tag that reads no message holds none.
    bool messageLost() const { return tagged && messageDamaged() && withoutOuterSpaces(message).empty(); }

    bool operator==(const Reading&) const = default;
};

} // namespace hushlattice::engine
