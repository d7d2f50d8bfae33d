/*
 * Holds the cover text and the message. Setting either one re-derives the other side: new text is
 * read for its digits, and a new message is embedded.
 */
#include "hushlattice/HushLatticeText.h"

#include "engine/src/TextUtil.h"
#include "hushlattice/SystemPlatform.h"

namespace hushlattice::engine {

HushLatticeText::HushLatticeText(std::shared_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_shared<SystemPlatform>()) {}

void HushLatticeText::SetMainText(std::u16string NewText) {
    MainText_ = std::move(NewText);
    // Re-reads the digits at once, so the message and reading results follow the new text.
    ExtractDigits();
}

void HushLatticeText::SetMessage(std::u16string NewText) {
    // The message loses its outer spaces before it is embedded.
    Message_ = std::u16string(withoutOuterSpaces(NewText));
    EmbedDigits();
}

Stream HushLatticeText::BuildStream() {
    Stream stream(Message_, *platform_, AvailableBits_);
    // Clears the previous reading's results, so none of them outlive the text they came from.
    ErrorCount = 0;
    Corrupt = false;
    cutShort = false;
    tagged = false;
    messageErrors = 0;
    repaired = false;
    repairs = {};
    info_ = stream.info();
    return stream;
}

void HushLatticeText::takeReading(Reading reading) {
    Message_ = std::move(reading.message);
    Corrupt = reading.corrupt;
    cutShort = reading.cutShort;
    tagged = reading.tagged;
    ErrorCount = reading.errorCount;
    messageErrors = reading.messageErrors;
    // The room read here is what the next BuildStream sizes its stream to.
    AvailableBits_ = reading.bitsAvailable;
    info_ = std::move(reading.info);
    repaired = reading.repaired;
    repairs = reading.repairs;
}

} // namespace hushlattice::engine
