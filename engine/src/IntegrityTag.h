#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The integrity tag: where the room allows, the writer puts it after the stream and its three 0, in gaps that
// otherwise hold random digits, so that a reader that knows it proves the message, and a reader that does not
// takes it for filler. It is a fixed marker, then the CRC-32C of the message block's digits in 16 digits, least
// significant first. docs/format.md describes it for other implementations.

// The marker begins with three 0, so that with the three 0 before it a reader looks for six 0 and then 2: no
// message's digits hold that, since a code of the character code ends in at most three 0 and begins with at most
// two, and the message's terminator and check digit are followed by a creator kind other than 2. It holds no 1 or
// 3, so that it stays apart from what a text whose runs of two spaces were all made one shows of it (each 2 becomes
// 1), which a reader looks for too.
inline constexpr std::string_view kTagMarker = "0002202020022020";
inline constexpr std::size_t kTagCheckDigits = 16;
inline constexpr std::size_t kTagDigits = kTagMarker.size() + kTagCheckDigits;
// How far past the stream's end as read a reader still looks for the marker: a damaged message or information
// block reads shorter or longer than written, and its tag then lies elsewhere than where the stream as read ends.
inline constexpr std::size_t kTagSearchDigits = 8192;

// The writer puts the lead and the tag again (three 0, marker, check value: 35 digits) in place of filler every
// kTagCopyPeriod digits after the stream's end, wherever the text holds a whole copy within kTagSearchDigits of
// that end, so that lines or paragraphs deleted after the message do not take every proof with them. A paragraph
// of prose holds some 50 to 100 digits, and a short text (a licence of 2 KB) about 175 in all: a copy every 48
// digits puts one or two in each paragraph, so that deleting one leaves copies on both sides of it and any 82
// digits left whole hold one, while over a quarter of the filler in reach of a reader stays random; closer copies
// would leave next to none of it random, copies a paragraph apart one at most in a short text after its tag.
inline constexpr std::size_t kTagCopyPeriod = 48;
inline constexpr std::size_t kTagCopyDigits = 3 + kTagDigits;

// The CRC-32C (Castagnoli, reflected, as iSCSI uses it) of the digit characters.
std::uint32_t Crc32c(std::string_view digits);

// The tag of a message block (start digit to check digit): the marker and its check value.
std::string TagOf(std::string_view messageBlock);

// The marker with the three 0 before it, as a reader looks for it.
std::string_view TagLead();
// A check value from its 16 digits.
std::uint32_t CheckValueOf(std::string_view digits);

// A change of one digit of a block: the digit at index, its character XOR mask (1 to 3).
struct DigitChange {
    std::size_t index;
    int mask;
};
// Every change of one digit after the first that gives the block the CRC-32C target. The CRC is affine: a change
// adds to it a value that depends only on the change and the digits after it, so all of them are tried in one pass
// over the block.
std::vector<DigitChange> SingleDigitChanges(std::string_view block, std::uint32_t target);

enum class TagState {
    Absent,   // no marker: the message is read as the format alone says
    Matches,  // a marker followed by the message block's check value
    Differs,  // markers, and none followed by the message block's check value; or a marker as a text whose runs of
              // two spaces were made one shows it
    CutShort, // as Differs, but the text ends within the check value after a marker
};

struct TagReading {
    TagState state = TagState::Absent;
    // Whether more digits could no longer change the state.
    bool settled = false;
};

// Looks for the tag in the stream digits read: a marker after three 0, from the stream's start to kTagSearchDigits
// past streamEnd, where the stream as read ends; its check value is checked against the digits before blockEnd,
// the message block as read.
TagReading ReadTag(std::string_view digits, std::size_t blockEnd, std::size_t streamEnd);

} // namespace hushlattice::engine
