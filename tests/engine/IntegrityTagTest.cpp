// The integrity tag after the stream: written where the room allows and nowhere else, found wherever a damaged
// stream puts it, and a message that it does not prove, or that the text ends before its check, is not sound.

#include "engine/src/IntegrityTag.h"

#include "engine/src/DigitCode.h"
#include "engine/src/GapCodec.h"
#include "engine/src/StreamCode.h"
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"
#include "tests/engine/TextDamage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// The marker, and the CRC-32C of kHiMessageBlock's digits in 16 digits, least significant first.
constexpr std::string_view kHiTag = "0002202020022020"
                                    "2312303023222330";
constexpr std::string_view kFiller = "3120231023301122013320110302213313203021";

const std::u16string kMessage = u"Meet me at the old mill at seven, bring the documents.";

HushLatticeText Read(const std::u16string& text) {
    HushLatticeText reader(MakeFakePlatform());
    reader.SetMainText(text);
    return reader;
}

std::u16string Written(const std::u16string& message, int gaps) {
    HushLatticeText writer(MakeFakePlatform());
    writer.SetMainText(CoverWithGaps(gaps));
    writer.SetMessage(message);
    return writer.MainText();
}

// Every run of two spaces made one, as an editor that tidies sentence spacing does.
std::u16string TwoSpacesToOne(std::u16string_view text) {
    std::u16string tidied;
    for (std::size_t at = 0; at < text.size(); ++at) {
        tidied += text[at];
        if (text.substr(at, 2) == u"  ")
            ++at;
    }
    return tidied;
}

TEST(IntegrityTag, TheCheckValueIsCrc32c) {
    EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
    EXPECT_EQ(TagOf(kHiMessageBlock), kHiTag);
}

struct RoomCase {
    int digits; // the room, in stream digits
    bool tagged;
};

class TagRoom : public ::testing::TestWithParam<RoomCase> {};

// The tag takes gaps of the room only after the whole stream and its three 0; a room one digit short writes the
// stream, its three 0 and random digits as before.
TEST_P(TagRoom, GoesWhereRandomDigitsWouldHaveGoneWhenItFits) {
    const RoomCase& c = GetParam();
    const std::u16string written = Written(u"Hi", 2 * c.digits);
    const std::string expected = std::string(kHiStream) + "000" + (c.tagged ? std::string(kHiTag) : "");
    EXPECT_EQ(GapDigits(written).substr(0, 2 * expected.size()), Doubled(expected));
    const HushLatticeText reader = Read(written);
    EXPECT_EQ(reader.Message(), u"Hi");
    EXPECT_FALSE(reader.messageDamaged());
    EXPECT_EQ(reader.tagged, c.tagged);
    EXPECT_EQ(reader.InfoState(), StateValue::Present);
}

INSTANTIATE_TEST_SUITE_P(Hi, TagRoom, ::testing::Values(RoomCase{63, false}, RoomCase{64, true}, RoomCase{300, true}),
                         [](const auto& info) { return std::to_string(info.param.digits) + "Digits"; });

// The digits that a text of Hi written in the given room holds: the stream, its three 0, the tag, then copies of the
// three 0 and the tag every kTagCopyPeriod digits from the stream's end; elsewhere the filler, all 2 from the fake
// platform's random value 0.6. tags counts the tag and its copies.
std::string HiWithTags(int digits, int tags) {
    const std::string copy = "000" + std::string(kHiTag);
    std::string expected = std::string(kHiStream) + "000";
    for (int tag = 0; tag < tags; ++tag) {
        expected.resize(kHiStream.size() + static_cast<std::size_t>(tag) * kTagCopyPeriod, '2');
        expected += copy;
    }
    expected.resize(static_cast<std::size_t>(digits), '2');
    return expected;
}

struct CopiesCase {
    int digits; // the room, in stream digits
    int tags;   // the tag and its copies
};

class TagCopies : public ::testing::TestWithParam<CopiesCase> {};

// The tag goes again wherever the text holds the whole copy, so that lines deleted after the message leave one, and
// never cut short by the text's end; none goes in a text without room for the tag.
TEST_P(TagCopies, GoWhereTheTextHoldsThemWhole) {
    const CopiesCase& c = GetParam();
    const std::u16string written = Written(u"Hi", 2 * c.digits);
    EXPECT_EQ(GapDigits(written), Doubled(HiWithTags(c.digits, c.tags)));
    const HushLatticeText reader = Read(written);
    EXPECT_EQ(reader.Message(), u"Hi");
    EXPECT_FALSE(reader.messageDamaged());
    EXPECT_EQ(reader.tagged, c.tags > 0);
}

// Hi's stream has 29 digits: the tag ends at 64, copies at 77 and 125 end at 112 and 160. In a long text they end
// within the 8192 digits after the stream that a reader searches: 169 copies every 48 digits.
INSTANTIATE_TEST_SUITE_P(Hi, TagCopies,
                         ::testing::Values(CopiesCase{63, 0}, CopiesCase{64, 1}, CopiesCase{111, 1}, CopiesCase{112, 2},
                                           CopiesCase{130, 2}, CopiesCase{159, 2}, CopiesCase{160, 3},
                                           CopiesCase{9000, 170}),
                         [](const auto& info) { return std::to_string(info.param.digits) + "Digits"; });

TEST(IntegrityTag, ARemovalWritesNoTag) {
    EXPECT_EQ(GapDigits(Written(u"", 400)), std::string(400, '0'));
}

// A text written in pieces: a line of two-letter words with a word of longWord letters after gap 190, within the
// gaps of the first copy (154 to 223).
std::string WrittenInPieces(std::size_t longWord, std::size_t piece) {
    std::string cover;
    for (int gap = 0; gap < 400; ++gap)
        cover += gap == 191 ? std::string(longWord, 'w') + " " : "ab ";
    cover += "ab";
    FakePlatform platform;
    RoomCounter<char> room(LineBreaks::LineFeed);
    room.feed(cover);
    room.finish();
    const Stream stream(u"Hi", platform, room.bitsAvailable());
    PlatformRandomDigits random(platform);
    MessageWriter<char> writer(stream, random, LineBreaks::LineFeed);
    std::string written;
    for (std::size_t at = 0; at < cover.size(); at += piece)
        writer.feed(std::string_view(cover).substr(at, piece), written);
    writer.finish(written);
    return written;
}

std::string Utf8GapDigits(std::string_view text) {
    std::string digits;
    for (const GapSpan& gap : GapSpans(text))
        digits += static_cast<char>('0' + std::min<std::size_t>(gap.width, 4) - 1);
    return digits;
}

// A copy whose gaps reach further than the writer holds text is left out, however the text comes in pieces; the
// copies after it go in as ever.
TEST(IntegrityTag, ACopyThatReachesTooFarIsLeftOut) {
    const std::size_t held = GapWriter<char>::kHeldUnits;
    std::string withoutFirstCopy = HiWithTags(200, 3);
    withoutFirstCopy.replace(kHiStream.size() + kTagCopyPeriod, kTagCopyDigits, kTagCopyDigits, '2');
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{4096}, std::size_t{1} << 20}) {
        EXPECT_EQ(Utf8GapDigits(WrittenInPieces(held - 1000, piece)), Doubled(HiWithTags(200, 3))) << piece;
        EXPECT_EQ(Utf8GapDigits(WrittenInPieces(held + 1000, piece)), Doubled(withoutFirstCopy)) << piece;
    }
}

// A text as written settles where it did before its tag had copies: at the tag's end.
TEST(IntegrityTag, ATextWithCopiesSettlesAtItsTagsEnd) {
    const std::string raw = GapDigits(Written(u"Hi", 800));
    std::string digits;
    for (std::size_t at = 0; at < raw.size(); at += 2)
        digits += raw[at];
    Reading whole;
    ReadStream(digits, {}, whole);
    std::size_t settledAt = 0;
    Reading prefix;
    while (!ReadStream(std::string_view(digits).substr(0, ++settledAt), {}, prefix))
        prefix = Reading{};
    EXPECT_EQ(settledAt, kHiStream.size() + 3 + kTagDigits);
    EXPECT_EQ(prefix, whole);
}

// What a reader looks for, three 0 and the marker, lies in no stream of a message of one or two characters, of any
// kind, from the start digit to the creator kind: codes end in at most three 0 and begin with at most two, so no
// longer message holds it either.
TEST(IntegrityTag, NoMessageHoldsTheMarker) {
    std::u16string characters(u"\r");
    for (char16_t character = 1; character < 0x100; ++character) {
        if (isCarried(character) && character != u'\r')
            characters += character;
    }
    for (const char16_t* symbol = u"\u20AC\u0152\u017D\u2122"; *symbol != 0; ++symbol)
        characters += *symbol; // escapes whose operand is 0 and the like: the code page's upper half
    const std::string lead = "000" + std::string(kTagMarker);
    int streams = 0;
    for (const char16_t first : characters) {
        for (const char16_t second : characters) {
            std::string digits(1, '0');
            digits.append(EncodeChars(std::u16string{first, second})).append(3, '0');
            digits += static_cast<char>('0' + CheckDigit(digits));
            for (const char kind : {'1', '3'}) {
                std::string stream = digits;
                stream += kind;
                ASSERT_EQ(stream.find(lead.substr(0, 8)), std::string::npos) << stream;
                ++streams;
            }
        }
    }
    EXPECT_GT(streams, 2 * 200 * 200);
}

struct TagCase {
    const char* name;
    std::string stream; // stream digits, each written into two gaps
    std::u16string message;
    bool corrupt = false;
    bool cutShort = false;
    bool tagged = false;
};

class TagReadings : public ::testing::TestWithParam<TagCase> {};

// As the format reads them, without repair (a repair may prove a message whose tag differs, see RepairTest).
TEST_P(TagReadings, DecideWhetherTheMessageIsSound) {
    const TagCase& c = GetParam();
    MessageReader<char16_t> reader(LineBreaks::CrLf, nullptr, Repair::Off);
    reader.feed(WithGapDigits(Doubled(c.stream)));
    const Reading reading = reader.finish();
    EXPECT_EQ(reading.message, c.message);
    EXPECT_EQ(reading.corrupt, c.corrupt);
    EXPECT_EQ(reading.cutShort, c.cutShort);
    EXPECT_EQ(reading.tagged, c.tagged);
}

const std::string kHiStreamAndZeros = std::string(kHiStream) + "000";
const std::string Marker(kTagMarker);

INSTANTIATE_TEST_SUITE_P(
    Hi, TagReadings,
    ::testing::Values(
        TagCase{.name = "Tagged",
                .stream = kHiStreamAndZeros + std::string(kHiTag) + std::string(kFiller),
                .message = u"Hi",
                .tagged = true},
        // Another writer's filler, read as the format says.
        TagCase{.name = "Untagged", .stream = kHiStreamAndZeros + std::string(kFiller), .message = u"Hi"},
        TagCase{.name = "FillerOneDigitShortOfAMarker",
                .stream = kHiStreamAndZeros + Marker.substr(0, 15) + "3" + std::string(kFiller),
                .message = u"Hi"},
        // kFiller that mimics the marker: the false tag that the marker's length makes rare.
        TagCase{.name = "FillerThatMimicsAMarker",
                .stream = kHiStreamAndZeros + Marker + std::string(kFiller),
                .message = u"Hi",
                .corrupt = true,
                .tagged = true},
        TagCase{.name = "CheckValueWrong",
                .stream = kHiStreamAndZeros + Marker + "2312303023222331" + std::string(kFiller),
                .message = u"Hi",
                .corrupt = true,
                .tagged = true},
        // H (120) became E (210): the digits add up alike, so the check digit passes, and the tag does not.
        TagCase{.name = "ChangeThatTheCheckDigitPasses",
                .stream = "0210012" + kHiStreamAndZeros.substr(7) + std::string(kHiTag) + std::string(kFiller),
                .message = u"Ei",
                .corrupt = true,
                .tagged = true},
        // A kind digit read as another application's makes the information block read longer than written: the
        // tag is found where it lies, and the message is sound.
        TagCase{.name = "InformationBlockReadsLonger",
                .stream = std::string(kHiMessageBlock) + "3" + kHiStreamAndZeros.substr(kHiMessageBlock.size() + 1) +
                          std::string(kHiTag) + std::string(kFiller),
                .message = u"Hi",
                .tagged = true},
        TagCase{.name = "TextEndsWithinTheCheckValue",
                .stream = kHiStreamAndZeros + Marker + "23123030",
                .message = u"Hi",
                .corrupt = true,
                .cutShort = true,
                .tagged = true},
        TagCase{.name = "TextEndsBeforeTheCheckDigit",
                .stream = "0120012000",
                .message = u"Hi",
                .corrupt = true,
                .cutShort = true},
        TagCase{.name = "TextEndsBeforeTheTerminator",
                .stream = "0120012",
                .message = u"Hi",
                .corrupt = true,
                .cutShort = true},
        TagCase{.name = "NoMessage", .stream = "0", .message = u""},
        // A start digit other than 0 (the first gap widened) leaves no message to read; the tag after it says
        // that one was written, so the reading is damaged. Without a tag, the text holds no message, as before.
        TagCase{.name = "StartDigitLostBeforeATag",
                .stream = "2" + kHiStreamAndZeros.substr(1) + std::string(kHiTag) + std::string(kFiller),
                .message = u"",
                .corrupt = true,
                .tagged = true},
        TagCase{.name = "StartDigitLostBeforeACheckValueCutShort",
                .stream = "3" + kHiStreamAndZeros.substr(1) + Marker + "23123030",
                .message = u"",
                .corrupt = true,
                .cutShort = true,
                .tagged = true},
        TagCase{.name = "StartDigitLostWithoutATag",
                .stream = "2" + kHiStreamAndZeros.substr(1) + std::string(kFiller),
                .message = u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Widening or narrowing both gaps of a pair alike keeps the pair agreeing: only a check can see it. Every such
// change inside the message block loses the message, is refused, or is repaired to the message as written.
TEST(IntegrityTag, APairChangedAlikeInTheMessageIsRefusedOrRepaired) {
    const std::u16string written = Written(kMessage, 600);
    const std::size_t blockDigits = static_cast<std::size_t>(messageBlockBits(kMessage) / 4);
    int changed = 0;
    for (std::size_t digit = 0; digit < blockDigits; ++digit) {
        for (std::size_t width = 1; width <= 4; ++width) {
            const std::u16string text = WithGapWidth(WithGapWidth(written, 2 * digit, width), 2 * digit + 1, width);
            if (text == written)
                continue;
            const HushLatticeText reader = Read(text);
            ASSERT_EQ(reader.messageErrors, 0) << digit;
            EXPECT_TRUE(reader.Message().empty() || reader.Corrupt || (reader.repaired && reader.Message() == kMessage))
                << "digit " << digit << " width " << width;
            changed += reader.repaired;
        }
    }
    EXPECT_GT(changed, 300) << "repaired";
}

TEST(IntegrityTag, TwoSpacesMadeOneAreRefused) {
    // Without the tag, the first two read as CT and POO, sound.
    const std::vector<std::u16string> messages{u"at Wait at old", u"key me the harbour North", kMessage,
                                               u"Meet me at nine", u"Hi there"};
    for (const std::u16string& message : messages) {
        const std::u16string written = Written(message, 400);
        const std::u16string tidied = TwoSpacesToOne(written);
        ASSERT_NE(tidied, written);
        const HushLatticeText reader = Read(tidied);
        EXPECT_TRUE(reader.Message().empty() || reader.Corrupt) << Utf8(message);
    }
}

// A text cut at any gap before its message block's check digit, as head cuts a file, never reads as a shorter sound
// message.
TEST(IntegrityTag, ATextCutShortIsRefused) {
    const std::u16string written = Written(kMessage, 600);
    const std::vector<Gap> gaps = Gaps(written);
    const std::size_t blockGaps = 2 * static_cast<std::size_t>(messageBlockBits(kMessage) / 4);
    for (std::size_t gap = 0; gap + 2 < blockGaps; ++gap) {
        const HushLatticeText reader = Read(written.substr(0, gaps[gap].position + gaps[gap].width + 2));
        if (reader.Message().empty())
            continue;
        EXPECT_TRUE(reader.Corrupt && reader.cutShort) << gap;
        EXPECT_TRUE(reader.messageDamaged()) << gap;
    }
}

} // namespace
} // namespace hushlattice::engine
