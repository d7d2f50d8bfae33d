// Every message is either refused by the fit rule that the front ends apply (its whole block, terminator and check
// digit included, does not fit in the room) or reads back exactly, with no damage reported; writing changes
// nothing but spaces.
//
// Input: one setup unit (bit 0: another application's title; bit 1: a clock outside the years the date group
// can hold), the cover text, U+0000, the message.

#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/InfoTexts.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/RandomDigits.h"
#include "text/MessageTexts.h"

#include <algorithm>
#include <memory>

using namespace hushlattice;
using namespace hushlattice::fuzz;

namespace {

constexpr std::u16string_view kOwnTitle = u"HushLattice";
constexpr std::u16string_view kOtherTitle = u" Text Tool \u00BF\u00E9 2 ";

std::u16string WithoutSpaces(std::u16string text) {
    std::erase(text, u' ');
    return text;
}

// What reading gives back for a message: its characters that cost bits (and its inner spaces), once its outer
// spaces are trimmed; a line break (a CR, a bare LF or a CR LF) comes back as CR LF.
std::u16string Carried(std::u16string_view message) {
    const auto first = message.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    message = message.substr(first, message.find_last_not_of(u' ') - first + 1);
    std::u16string carried;
    for (std::size_t index = 0; index < message.size(); ++index) {
        const char16_t character = message[index];
        if (character == u'\r' || character == u'\n') {
            if (character == u'\r' || index == 0 || message[index - 1] != u'\r')
                carried += u"\r\n";
        } else if (engine::isCarried(character)) {
            carried += character;
        }
    }
    return carried;
}

// Stream digits of the whole stream: message block, then the information block with the name for other titles.
std::int32_t FullStreamDigits(std::int32_t messageBits, bool otherTitle) {
    constexpr std::int32_t kMessageBlockExtra = 4; // terminator and check digit
    constexpr std::int32_t kInfoDigits = 18;       // kind, date, time, version, check digit
    std::int32_t digits = messageBits / 4 + kMessageBlockExtra + kInfoDigits;
    if (otherTitle)
        digits += engine::BitsRequired(kOtherTitle) / 4 - 1 + 3; // name and its terminator
    return digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string input = Utf16Units(data, size);
    const auto split = input.find(u'\0', 1);
    if (input.empty() || split == std::u16string::npos)
        return 0;
    const bool otherTitle = input.front() & 1;
    const engine::DateValue clock =
        input.front() & 2 ? engine::DateValue{2071, 1, 31, 23, 59} : engine::DateValue{2004, 3, 12, 14, 5};
    const auto platform = std::make_shared<FixedPlatform>(std::u16string(otherTitle ? kOtherTitle : kOwnTitle), clock);
    const std::u16string message = input.substr(split + 1);

    const std::u16string cover = input.substr(1, split - 1);
    engine::MessageReader<char16_t> counter;
    counter.feed(cover);
    const std::int32_t available = counter.finish().bitsAvailable;
    const std::int32_t required = engine::BitsRequired(message);
    const std::int32_t block = engine::messageBlockBits(message);
    const engine::Stream stream(message, *platform, available);
    engine::PlatformRandomDigits random(*platform);
    engine::MessageWriter<char16_t> writer(stream, random);
    std::u16string written;
    writer.feed(cover, written);
    writer.finish(written);
    Require(WithoutSpaces(written) == WithoutSpaces(cover));
    if (required > available) {
        Require(stream.refused() && written == cover);
        return 0;
    }
    Require(required == 0 ? block == 0 : block == required + 16);
    if (!text::blockFits(block, available))
        return 0;

    engine::MessageReader<char16_t> reader;
    reader.feed(written);
    const engine::Reading reading = reader.finish();
    Require(reading.bitsAvailable == available);
    Require(reading.message == Carried(message) && reading.errorCount == 0 && !reading.messageDamaged());
    if (available / 4 >= FullStreamDigits(required, otherTitle))
        Require(reading.info.infoState == engine::StateValue::Present &&
                engine::CreatorApp(reading.info) == engine::CreatorApp(stream.info()) &&
                engine::CreationTime(reading.info, *platform) == engine::CreationTime(stream.info(), *platform));
    return 0;
}
