// Every message is either refused by the fit rule that the front ends apply (its whole block, terminator and check
// digit included, does not fit in the room) or reads back exactly, with no damage reported; writing changes
// nothing but spaces. The written text, damaged as texts are (a pair of gaps made alike, a gap changed, added or
// lost, a line split, every run of two spaces made one, the text cut short) or as the routes between two people
// leave it (lines typed above it, its runs of spaces pasted as no-break spaces and spaces), never reads as another
// message repaired, nor without damage where it took an integrity tag.
//
// Input: one setup unit (bit 0: another application's title; bit 1: a clock outside the years the date group
// can hold; bits 2 to 4: the damage; bits 5 to 15: where it falls), the cover text, U+0000, the message.

#include "fuzz/FixedPlatform.h"
#include "fuzz/FuzzInput.h"
#include "hushlattice/InfoTexts.h"
#include "hushlattice/MessageCodec.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/RandomDigits.h"
#include "text/MessageTexts.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// Where each run of spaces with another unit on both sides begins and how wide it is: the gaps, as far as a
// damage that mimics an editor's needs them.
std::vector<std::pair<std::size_t, std::size_t>> Runs(const std::u16string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = text.find(u' '); at != std::u16string::npos;) {
        const std::size_t end = std::min(text.find_first_not_of(u' ', at), text.size());
        if (at != 0 && end != text.size())
            runs.emplace_back(at, end - at);
        at = text.find(u' ', end);
    }
    return runs;
}

// The written text with one to five lines typed above it, or with each run of two spaces or more written as
// no-break spaces and spaces in turn, as a rich-text box keeps it.
std::u16string AlongARoute(const std::u16string& written, std::size_t where) {
    if (where % 2 == 0) {
        std::u16string above;
        for (std::size_t line = 0; line <= where / 2 % 5; ++line)
            above += u"Dear Anna, here it is.\r\n";
        return above + u"\r\n" + written;
    }
    std::u16string pasted;
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t end = std::min(written.find_first_not_of(u' ', at), written.size());
        if (end - at < 2) {
            pasted += written[at++];
            continue;
        }
        for (std::size_t space = 0; space < end - at; ++space)
            pasted += space % 2 == 0 ? u'\u00A0' : u' ';
        at = end;
    }
    return pasted;
}

// The written text damaged as the setup unit says: the two gaps of a stream digit made one width alike, the text
// along a route (AlongARoute), one gap made another width, a word inserted after a gap, a gap lost with the word
// after it, a gap made a line break, every run of two spaces made one, or the text cut before a gap. Empty when the
// text has no such gap.
std::u16string Damaged(const std::u16string& written, char16_t setup) {
    const auto runs = Runs(written);
    const std::size_t where = setup >> 5;
    const std::size_t at = where / 4; // a gap, or the first of a pair
    const std::u16string width(1 + where % 4, u' ');
    std::u16string damaged = written;
    switch (setup >> 2 & 7) {
    case 1:
        return AlongARoute(written, where);
    case 0: {
        const std::size_t first = 2 * at;
        if (first + 1 >= runs.size())
            return {};
        damaged.replace(runs[first + 1].first, runs[first + 1].second, width);
        return damaged.replace(runs[first].first, runs[first].second, width);
    }
    case 2: {
        std::u16string tidied;
        for (std::size_t unit = 0; unit < written.size(); ++unit) {
            tidied += written[unit];
            if (written[unit] == u' ' && unit + 1 < written.size() && written[unit + 1] == u' ')
                ++unit;
        }
        return tidied;
    }
    case 3:
        return at < runs.size() ? damaged.replace(runs[at].first, runs[at].second, width) : std::u16string();
    case 4:
        return at < runs.size() ? damaged.insert(runs[at].first + runs[at].second, u"and ") : std::u16string();
    case 5:
        return at + 1 < runs.size() ? damaged.erase(runs[at].first, runs[at + 1].first - runs[at].first)
                                    : std::u16string();
    case 6:
        return at < runs.size() ? damaged.replace(runs[at].first, runs[at].second, u"\r\n") : std::u16string();
    default:
        return where < runs.size() ? written.substr(0, runs[where].first) : std::u16string();
    }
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
    // A refused stream is not written: the writer refuses it rather than hand the text on as if it held the message.
    // A message of characters that the format cannot carry is refused too where the room lacks its start digit.
    Require(required <= available || stream.refused());
    if (stream.refused())
        return 0;
    engine::PlatformRandomDigits random(*platform);
    engine::MessageWriter<char16_t> writer(stream, random);
    std::u16string written;
    writer.feed(cover, written);
    writer.finish(written);
    Require(WithoutSpaces(written) == WithoutSpaces(cover));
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
    Require(reading.tagged == !stream.tag().empty());

    const std::u16string damaged = Damaged(written, input.front());
    if (damaged.empty())
        return 0;
    engine::MessageReader<char16_t> damagedReader;
    damagedReader.feed(damaged);
    const engine::Reading damagedReading = damagedReader.finish();
    // A repair is proven by the tag's check value; without a tag, a pair changed alike passes the check digit one
    // time in four, the format's own limit.
    Require(!damagedReading.repaired ||
            (damagedReading.message == reading.message && !damagedReading.messageDamaged()));
    if (!stream.tag().empty())
        Require(damagedReading.messageDamaged() || damagedReading.message.empty() ||
                damagedReading.message == reading.message);
    return 0;
}
