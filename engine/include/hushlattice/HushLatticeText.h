#pragma once

#include "hushlattice/DateValue.h"
#include "hushlattice/Platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice {

// State of an information item after a reading or a writing, with the values that the format's readers use.
enum class StateValue : std::int16_t {
    None = 0,
    Present = -1,
    InsufficientSpace = 1,
    Corrupt = 2,
};

// A cover text and the message hidden in the spacing between its words. Assigning the cover text reads the
// message hidden in it; assigning the message rewrites every gap of the cover text. Strings are UTF-16 and line
// breaks are CR LF. The engine reports nothing but its fields: bad or damaged data shows in Corrupt, ErrorCount
// and the state values.
class HushLatticeText {
public:
    // Without a platform the object uses its own SystemPlatform.
    explicit HushLatticeText(std::shared_ptr<Platform> platform = nullptr);

    // Disagreeing digit pairs found by the last reading.
    std::int32_t ErrorCount = 0;
    // True when the last reading found a message block whose check digit failed.
    bool Corrupt = false;
    // Disagreeing digit pairs of the last reading that fell inside its message block (start digit, characters,
    // terminator, check digit); 0 when the stream begins no message block, and after a writing. A pair counts
    // where it gives its stream digit, its first.
    std::int32_t messageErrors = 0;
    // Whether the last reading shows damage to the message: a failed check digit or a disagreeing pair in its
    // block. The check digit alone lets about a quarter of all damage through; a text as written has no such pair.
    bool messageDamaged() const { return Corrupt || messageErrors > 0; }

    // The cost of a message in bits: four per stream digit of its start digit and characters, 0 when no
    // character of it can be carried. Outer spaces are not counted.
    std::int32_t BitsRequired(const std::u16string& MessageText) const;
    // The room that a message's whole block takes: BitsRequired with the terminator and the check digit, 0 when
    // no character of it can be carried. Only a message whose block fits in BitsAvailable reads back whole.
    std::int32_t messageBlockBits(const std::u16string& messageText) const;
    // The room of the cover text in bits, counted when the text was read.
    std::int32_t BitsAvailable() const;

    // Display texts for the information block that the last reading or writing left behind.
    std::u16string CreatorApp() const;
    std::u16string CreationTime() const;
    std::int16_t InfoBits() const;

    const std::u16string& MainText() const { return MainText_; }
    void SetMainText(std::u16string NewText);

    const std::u16string& Message() const { return Message_; }
    void SetMessage(std::u16string NewText);

    // For a text read or written in pieces elsewhere, which this object does not hold (MainText is then empty).
    // readStream takes what such a reading found: the stream digits (the raw digits with their pairs collapsed),
    // which of them came from a disagreeing pair (true at their index; it may end early, and the rest agreed),
    // the disagreeing pairs and the room; the fields then describe the reading as after SetMainText.
    // readStream answers whether the reading was settled: more stream digits would not change it.
    // streamFor gives the stream that SetMessage would write into a text of that room, and leaves the fields as
    // that writing does; it is empty when the message is refused, "0" alone for an empty message.
    bool readStream(std::string streamDigits, const std::vector<bool>& disagreeing, std::int32_t errorCount,
                    std::int32_t bitsAvailable);
    std::string streamFor(std::u16string message, std::int32_t bitsAvailable);

    StateValue InfoState() const { return InfoState_; }
    StateValue DateState() const { return DateState_; }
    StateValue TimeState() const { return TimeState_; }
    std::int16_t CreatorKind() const { return CreatorKind_; }
    const std::u16string& CreatorName() const { return CreatorName_; }
    std::int16_t CreatorVersion() const { return CreatorVersion_; }
    const DateValue& CreatedOn() const { return CreatedOn_; }

private:
    friend struct HushLatticeTextProbe; // the tests' view of the private procedures

    // Hidden stream
    void ResetInfo();
    std::string BuildStream();
    void ParseStream(std::string raw);
    // ParseStream after collapsing, on a non-empty digit string and the marks of its disagreeing pairs; true when
    // more digits would change nothing.
    bool ParseDigits(std::string digits, const std::vector<bool>& disagreeing);

    // Gap channel
    void ExtractDigits();
    void EmbedDigits();
    // The stream digits of the raw digits; disagreeing marks those that came from a disagreeing pair.
    std::string CollapsePairs(const std::string& raw, std::vector<bool>& disagreeing);

    std::shared_ptr<Platform> platform_;

    std::u16string MainText_; // always trimmed at its edges
    std::int32_t AvailableBits_ = 0;
    std::u16string Message_;
    StateValue InfoState_ = StateValue::None;
    std::int16_t CreatorKind_ = 0;
    std::u16string CreatorName_;
    std::int16_t CreatorVersion_ = 0;
    StateValue DateState_ = StateValue::None;
    StateValue TimeState_ = StateValue::None;
    DateValue CreatedOn_;
};

} // namespace hushlattice
