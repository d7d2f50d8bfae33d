// Any text, however damaged or hostile, read as a cover text: every property of the reading must be sane, its
// information texts readable, and reading the text again in two pieces must find the same.

#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/InfoTexts.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"

#include <memory>

using namespace hushlattice;
using namespace hushlattice::fuzz;

namespace {

// Compares the underlying value with the range Present to Corrupt, inclusive, so a state stored
// outside that range fails the fuzz check.
bool IsStateValue(engine::StateValue state) {
    const auto value = static_cast<std::int16_t>(state);
    return value >= static_cast<std::int16_t>(engine::StateValue::Present) &&
           value <= static_cast<std::int16_t>(engine::StateValue::Corrupt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed title and date, so the creator and creation-time texts come out the same on every
    // run.
    const auto platform = std::make_shared<FixedPlatform>(u"HushLattice", engine::DateValue{2004, 3, 12, 14, 5});
    const std::u16string text = Utf16Units(data, size);
    engine::MessageReader<char16_t> whole;
    whole.feed(text);
    const engine::Reading reading = whole.finish();

    const engine::Info& info = reading.info;
    // At most one error per unit read: an empty input must read with no errors at all.
    Require(reading.errorCount >= 0 && reading.errorCount <= static_cast<std::int32_t>(text.size()));
    Require(reading.messageErrors >= 0 && reading.messageErrors <= reading.errorCount);
    Require(IsStateValue(info.infoState) && IsStateValue(info.dateState) && IsStateValue(info.timeState));
    Require(info.creatorKind >= 0 && info.creatorKind <= 3 && info.creatorName.size() <= 32);
    Require(info.creatorVersion >= 0 && info.creatorVersion <= 15);
    Require(!engine::CreatorApp(info).empty() && !engine::CreationTime(info, *platform).empty() &&
            engine::InfoBits(*platform) > 0);
    Require(engine::BitsRequired(reading.message) >= 0);
    // The room must be a non-negative, even count of bits.
    Require(reading.bitsAvailable >= 0 && reading.bitsAvailable % 2 == 0);

    engine::MessageReader<char16_t> inPieces;
    const std::u16string_view units(text);
    // The cut falls at half the length, so for an odd length the second piece is the longer one (3
    // units split as 1 and 2). For an empty text both feeds are empty and must leave the reading
    // unchanged.
    inPieces.feed(units.substr(0, units.size() / 2));
    inPieces.feed(units.substr(units.size() / 2));
    // Reading's own equality compares every property, so a piece boundary must change nothing that
    // a whole read finds.
    Require(inPieces.finish() == reading);
    return 0;
}
