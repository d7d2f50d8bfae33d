#pragma once

#include "hushlattice/DateValue.h"
#include "hushlattice/InfoTexts.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/Platform.h"
#include "hushlattice/Reading.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hushlattice::engine {

// A cover text and the message hidden in the spacing between its words, held whole for the windows. Assigning the
// cover text reads the message hidden in it; assigning the message rewrites every gap of the cover text. Strings
// are UTF-16 and line breaks are CR LF. Each is one piece for a MessageReader or a MessageWriter, whose findings
// the fields then show. The engine reports nothing but its fields: bad or damaged data shows in Corrupt,
// ErrorCount and the state values.
class HushLatticeText {
public:
    // Without a platform the object uses its own SystemPlatform.
    explicit HushLatticeText(std::shared_ptr<Platform> platform = nullptr);

    // Disagreeing digit pairs found by the last reading.
    std::int32_t ErrorCount = 0;
    // True when the last reading found a message that failed its check: its block's check digit, or its integrity
    // tag's check value, or a text that ends before the message's check.
    bool Corrupt = false;
    // The last reading's text ends before the message's check (Reading::cutShort).
    bool cutShort = false;
    // The last reading found an integrity tag (Reading::tagged).
    bool tagged = false;
    // Disagreeing digit pairs of the last reading that fell inside its message block (start digit, characters,
    // terminator, check digit); 0 when the stream begins no message block, and after a writing. A pair counts
    // where it gives its stream digit, its first.
    std::int32_t messageErrors = 0;
    // Whether the last reading shows damage to the message: a failed check or a disagreeing pair in its block. The
    // check digit alone lets about a quarter of all damage through, the tag next to none; a text as written has no
    // such pair.
    bool messageDamaged() const { return Corrupt || messageErrors > 0; }
    // The last reading repaired a damaged message, proven by its integrity tag (Reading::repaired, ::repairs).
    bool repaired = false;
    Repairs repairs;

    // A message's cost, as MessageCost.h counts it.
    std::int32_t BitsRequired(const std::u16string& MessageText) const;
    // The room of the cover text in bits, counted when the text was read.
    std::int32_t BitsAvailable() const;

    // Display texts for the information block that the last reading or writing left behind (InfoTexts.h).
    std::u16string CreatorApp() const { return engine::CreatorApp(info_); }
    std::u16string CreationTime() const { return engine::CreationTime(info_, *platform_); }
    std::int16_t InfoBits() const { return engine::InfoBits(*platform_); }

    const std::u16string& MainText() const { return MainText_; }
    void SetMainText(std::u16string NewText);

    const std::u16string& Message() const { return Message_; }
    void SetMessage(std::u16string NewText);

    // The fields as one reading, as the engine's reader gives it: what protection's show() takes.
    Reading reading() const {
        return {Message_,      Corrupt,        cutShort, tagged,   ErrorCount,
                messageErrors, AvailableBits_, info_,    repaired, repairs};
    }

    StateValue InfoState() const { return info_.infoState; }
    StateValue DateState() const { return info_.dateState; }
    StateValue TimeState() const { return info_.timeState; }
    std::int16_t CreatorKind() const { return info_.creatorKind; }
    const std::u16string& CreatorName() const { return info_.creatorName; }
    std::int16_t CreatorVersion() const { return info_.creatorVersion; }
    const DateValue& CreatedOn() const { return info_.createdOn; }

private:
    // Hidden stream
    // The stream of Message_ in the room of the text; the fields as its writing leaves them.
    Stream BuildStream();
    // The fields as a reading leaves them.
    void takeReading(Reading reading);

    // Gap channel
    void ExtractDigits();
    void EmbedDigits();

    std::shared_ptr<Platform> platform_;

    std::u16string MainText_; // always trimmed at its edges
    std::int32_t AvailableBits_ = 0;
    std::u16string Message_;
    Info info_;
};

} // namespace hushlattice::engine
