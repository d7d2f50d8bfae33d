// The engine's API: the reader and the writer fed in pieces find and write what the text object does with the
// whole text, in UTF-16 and in UTF-8; a reading settles early on a written text and holds a bounded stream on a
// text that never settles; and the costs answer as the text object's.

#include "hushlattice/MessageCodec.h"

#include "engine/src/StreamRepair.h"
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <stdexcept>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

const std::vector<double> kRandomValues{0.1, 0.3, 0.6, 0.9, 0.45};

std::shared_ptr<FakePlatform> PlatformTitled(std::u16string title) {
    auto platform = MakeFakePlatform();
    platform->title = std::move(title);
    platform->randomValues = kRandomValues;
    return platform;
}

// The text that the text object writes for a message into a cover.
std::u16string Written(const std::u16string& cover, const std::u16string& message,
                       std::u16string title = u"HushLattice") {
    HushLatticeText writer(PlatformTitled(std::move(title)));
    writer.SetMainText(cover);
    writer.SetMessage(message);
    return writer.MainText();
}

Reading ReadingOf(const HushLatticeText& text) {
    return {text.Message(),
            text.Corrupt,
            text.cutShort,
            text.tagged,
            text.ErrorCount,
            text.messageErrors,
            text.BitsAvailable(),
            {text.InfoState(), text.CreatorKind(), text.CreatorName(), text.CreatorVersion(), text.DateState(),
             text.TimeState(), text.CreatedOn()},
            text.repaired,
            text.repairs};
}

// The text in consecutive pieces of the given size; whole for 0.
template <class Unit>
std::vector<std::basic_string_view<Unit>> Pieces(std::basic_string_view<Unit> text, std::size_t size) {
    std::vector<std::basic_string_view<Unit>> pieces;
    for (std::size_t at = 0; at < text.size(); at += size == 0 ? text.size() : size)
        pieces.push_back(text.substr(at, size == 0 ? text.size() : size));
    return pieces;
}

// Reads with the trailing edge held in memory, or apart in a store of the caller's.
template <class Unit>
Reading Read(std::basic_string_view<Unit> text, std::size_t pieceSize, LineBreaks lineBreaks = LineBreaks::CrLf,
             bool heldApart = false) {
    MessageReader<Unit> reader(lineBreaks, heldApart ? std::make_unique<HeldApart<Unit>>() : nullptr);
    for (const auto piece : Pieces(text, pieceSize))
        reader.feed(piece);
    return reader.finish();
}

// Writes into a string with the trailing edge held in memory, or, with heldApart, with the edge in a store of the
// caller's and the text handed out in pieces of at most a block.
template <class Unit>
std::basic_string<Unit> Write(std::basic_string_view<Unit> text, std::size_t pieceSize, const Stream& stream,
                              bool heldApart = false) {
    FakePlatform platform;
    platform.randomValues = kRandomValues;
    PlatformRandomDigits random(platform);
    MessageWriter<Unit> writer(stream, random, LineBreaks::CrLf,
                               heldApart ? std::make_unique<HeldApart<Unit>>() : nullptr);
    std::basic_string<Unit> written;
    const typename MessageWriter<Unit>::Write write = [&](std::basic_string_view<Unit> piece) {
        EXPECT_LE(piece.size(), std::max<std::size_t>(pieceSize, 16384)) << "a piece handed out";
        written.append(piece);
    };
    for (const auto piece : Pieces(text, pieceSize)) {
        if (heldApart)
            writer.feed(piece, write);
        else
            writer.feed(piece, written);
    }
    if (heldApart)
        writer.finish(write);
    else
        writer.finish(written);
    return written;
}

// Piece sizes from one unit up to this many, and the whole text.
constexpr std::size_t kLargestPiece = 80;

// A cover of several lines, with one-character first words, accented words and edges of every kind.
const std::u16string kLinesCover = u"  \r\n\u00c0 la ligne, un \u00e9t\u00e9  tr\u00e8s   chaud.\r\n"
                                   u"a b c d e f g h i j k l m n o p q r s t u v w x y z\r\n"
                                   u"\r\nCaf\u00e9 \U0001F600 au  lait,    \u00e0 deux pas d'ici  \r\n"
                                   u"Le vent se l\u00e8ve, il faut tenter de vivre, et le livre s'ouvre \r\n \t";

// A written text whose pair of gaps at the index are set to the width given, both or only the first.
std::u16string WithPairWidth(std::u16string text, std::size_t pair, bool both) {
    const std::size_t first = 2 * pair;
    const std::size_t width = Gaps(text).at(first).width % 4 + 1;
    text = WithGapWidth(std::move(text), first, width);
    return both ? WithGapWidth(std::move(text), first + 1, width) : text;
}

std::u16string RandomGaps(int words) {
    std::mt19937 random(19);
    std::u16string text = u"Word";
    for (int word = 1; word < words; ++word)
        text += std::u16string(1 + random() % 5, u' ') + (word % 11 == 10 ? u"w\r\nw" : u"word");
    return text;
}

struct ReadCase {
    const char* name;
    std::u16string text;
    std::optional<bool> damaged; // whether the message is damaged; none for gaps of any width
};

std::vector<ReadCase> ReadCases() {
    const std::u16string meet = Written(CoverWithGaps(300), u"Meet me at nine!");
    return {
        {"Empty", u"", false},
        {"EdgesOnly", u"  \r\n \t ", false},
        {"FoxWithoutMessage", kFoxText, false},
        {"FoxWithApostrophe", Written(kFoxText, u"'"), true}, // its check digit, past the room, reads as 0
        {"HiInFiftyEightGaps", Written(CoverWithGaps(58), u"Hi"), false},
        {"HiWithFiller", Written(CoverWithGaps(1500), u"Hi"), false},
        {"OtherApplication", Written(CoverWithGaps(400), u"Meet me at nine!", u" Other Tool "), false},
        {"LinesAndAccents", Written(kLinesCover, u"\u00e9\r\nb"), false},
        {"MessageRemoved", Written(Written(CoverWithGaps(300), u"Hi"), u""), false},
        // Damaged, and repaired: its integrity tag proves the message as written.
        {"PairDisagrees", WithPairWidth(meet, 3, false), false},
        {"CheckFails", WithPairWidth(meet, 4, true), false},
        // Its tag's check value ends past the gaps of the first trial of a reading in pieces.
        {"StartDigitChanged",
         WithPairWidth(
             Written(CoverWithGaps(1200), u"Meet me by the old mill at nine and bring the maps and the lanterns"), 0,
             true),
         false},
        {"RandomGaps", RandomGaps(700), std::nullopt},
    };
}

class ReadingTexts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTexts, PiecesOfEverySizeReadAsTheTextObject) {
    const ReadCase& c = GetParam();
    HushLatticeText whole(MakeFakePlatform());
    whole.SetMainText(c.text);
    const Reading expected = ReadingOf(whole);
    if (c.damaged) {
        EXPECT_EQ(expected.messageDamaged(), *c.damaged);
    }

    const std::string bytes = Utf8(c.text);
    std::u16string lineFeeds = c.text; // CR LF as LF, where no LF stands alone
    for (std::size_t at = 0; (at = lineFeeds.find(u"\r\n", at)) != std::u16string::npos;)
        lineFeeds.erase(at, 1);
    const auto lineBreaks = static_cast<std::ptrdiff_t>(c.text.size() - lineFeeds.size());
    const bool loneLineFeeds = std::count(c.text.begin(), c.text.end(), u'\n') != lineBreaks;
    for (std::size_t size = 0; size <= kLargestPiece; ++size) {
        ASSERT_EQ(Read<char16_t>(c.text, size), expected) << "pieces of " << size;
        ASSERT_EQ(Read<char>(bytes, size), expected) << "UTF-8 in pieces of " << size;
        ASSERT_EQ(Read<char>(bytes, size, LineBreaks::CrLf, true), expected) << "edge held apart, pieces of " << size;
        if (!loneLineFeeds) {
            ASSERT_EQ(Read<char>(Utf8(lineFeeds), size, LineBreaks::LineFeed), expected) << "LF in pieces of " << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadingTexts, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageReader, AWrittenTextSettlesEarlyAndReadsAsTheWholeText) {
    const std::u16string text = Written(CoverWithGaps(4000), u"Hi");
    MessageReader<char16_t> reader;
    std::size_t settledAt = 0;
    for (const auto piece : Pieces<char16_t>(text, 64)) {
        reader.feed(piece);
        if (settledAt == 0 && reader.settled())
            settledAt = static_cast<std::size_t>(piece.data() + piece.size() - text.data());
        ASSERT_EQ(reader.settled(), settledAt != 0) << "a settled reading stays settled";
    }
    EXPECT_GT(settledAt, 0u);
    EXPECT_LT(settledAt, text.size() / 4);
    HushLatticeText whole(MakeFakePlatform());
    whole.SetMainText(text);
    EXPECT_EQ(reader.finish(), ReadingOf(whole));
}

// A changed start digit may be repaired where a tag follows, and without repair a tag still says that a message was
// lost: with repair or without, the reading settles once the gaps that a repair or the tag's search look at are past.
TEST(MessageReader, ATextWithoutAStartDigitSettlesPastTheGapsSearchedForATag) {
    const std::u16string text = WithGapWidth(WithGapWidth(CoverWithGaps(2 * kRepairGaps), 0, 3), 1, 3);
    for (const Repair repair : {Repair::Search, Repair::Off}) {
        MessageReader<char16_t> reader(LineBreaks::CrLf, nullptr, repair);
        const std::size_t quarter = text.size() / 4;
        reader.feed(std::u16string_view(text).substr(0, quarter));
        EXPECT_FALSE(reader.settled());
        reader.feed(std::u16string_view(text).substr(quarter));
        EXPECT_TRUE(reader.settled());
        const Reading reading = reader.finish();
        EXPECT_EQ(reading.message, u"");
        EXPECT_FALSE(reading.tagged);
    }
}

// A stream that starts a message and never ends it: the reading never settles, and keeps no more stream digits than
// its bound, fed a text of twice as many gaps a block at a time.
TEST(MessageReader, ATextThatNeverSettlesKeepsABoundedStream) {
    constexpr std::size_t kKept = MessageReader<char>::kKeptStreamDigits;
    std::string block;
    for (int word = 0; word < 4096; ++word)
        block += "ab  "; // two spaces: the digit 1
    MessageReader<char> reader(LineBreaks::LineFeed);
    reader.feed("ab ab "); // the start digit 0
    std::size_t words = 2;
    while (words < 2 * kKept + 4096) {
        reader.feed(block);
        words += 4096;
        ASSERT_FALSE(reader.settled()) << words;
    }
    const Reading reading = reader.finish();
    // Three digits a character, after the start digit: the code 111, a T.
    EXPECT_EQ(reading.message, std::u16string((kKept - 1) / 3, u'T'));
    EXPECT_TRUE(reading.corrupt && reading.cutShort) << "a message without its end is not sound";
    EXPECT_EQ(reading.errorCount, 0);
    EXPECT_EQ(reading.bitsAvailable, static_cast<std::int32_t>(2 * (words - 1)));
}

struct WriteCase {
    const char* name;
    std::u16string cover;
    std::u16string message;
    std::u16string title = u"HushLattice";
};

std::vector<WriteCase> WriteCases() {
    return {
        {"HiInFiftyEightGaps", CoverWithGaps(58), u"Hi"},
        {"FoxWithApostrophe", kFoxText, u"'"},
        {"Refused", CoverWithGaps(12), u"Hi"},
        {"CutToElevenDigits", CoverWithGaps(22), u"Hi"},
        {"OtherApplication", CoverWithGaps(300), u"  Meet me at nine!", u" Other Tool "},
        {"Removal", Written(CoverWithGaps(100), u"Hi"), u""},
        {"LinesAndAccents", kLinesCover, u"\u00e9\r\nb "},
        {"RandomGaps", RandomGaps(300), u"Meet me at nine!"},
    };
}

class WritingTexts : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritingTexts, PiecesOfEverySizeWriteAsTheTextObject) {
    const WriteCase& c = GetParam();
    const auto platform = PlatformTitled(c.title);
    HushLatticeText whole(platform);
    whole.SetMainText(c.cover);
    const std::u16string cover = whole.MainText();
    const std::int32_t room = whole.BitsAvailable();
    whole.SetMessage(c.message);
    EXPECT_EQ(Read<char16_t>(c.cover, 0).bitsAvailable, room);

    const Stream stream(c.message, *platform, room);
    EXPECT_EQ(stream.refused(), whole.MainText() == cover && !c.message.empty());
    EXPECT_EQ(stream.info(), ReadingOf(whole).info) << "the information as written";
    EXPECT_EQ(stream.hasMessage(), !whole.Message().empty());
    EXPECT_EQ(stream.bits(), 4 * static_cast<std::int64_t>(stream.digits().size()));

    const std::string bytes = Utf8(cover);
    if (stream.refused()) {
        // The text object leaves its text as it was; a writer refuses the stream rather than hand the text on.
        EXPECT_THROW(Write<char16_t>(cover, 0, stream), std::invalid_argument);
        EXPECT_THROW(Write<char>(bytes, 0, stream), std::invalid_argument);
        return;
    }
    for (std::size_t size = 0; size <= kLargestPiece; ++size) {
        ASSERT_EQ(Write<char16_t>(cover, size, stream), whole.MainText()) << "pieces of " << size;
        ASSERT_EQ(Write<char>(bytes, size, stream), Utf8(whole.MainText())) << "UTF-8 in pieces of " << size;
        ASSERT_EQ(Write<char>(bytes, size, stream, true), Utf8(whole.MainText()))
            << "edge held apart, pieces of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WritingTexts, ::testing::ValuesIn(WriteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A room that takes the whole stream gets the same digits, with nothing cut.
TEST(Stream, TheWholeStreamIsTheStreamOfAnyRoomThatTakesIt) {
    const auto platform = PlatformTitled(u"Other Tool");
    for (const std::u16string message : {u"", u"Hi", u"Meet me at nine!", u"\u00e9t\u00e9 \u20ac"}) {
        const Stream whole(message, *platform);
        EXPECT_FALSE(whole.refused());
        const auto room = static_cast<std::int32_t>(whole.bits());
        EXPECT_EQ(Stream(message, *platform, room).digits(), whole.digits());
        EXPECT_EQ(Stream(message, *platform, room).info(), whole.info());
        if (!message.empty()) {
            EXPECT_NE(Stream(message, *platform, room - 4).digits(), whole.digits()) << "a digit less of room";
        }
    }
}

struct CostCase {
    std::u16string message;
    std::int32_t bits;      // of its start digit and characters
    std::int32_t blockBits; // of its whole block
};

TEST(MessageCost, AnswersAsTheTextObject) {
    const std::vector<CostCase> cases{
        {u"Hi!", 48, 64}, {u"Hi", 28, 44},     {u"  a  ", 16, 32},          {u"", 0, 0}, {u"\t\u4e2d", 0, 0},
        {u"   ", 0, 0},   {u"\u00e9", 28, 44}, {u"a\r\nb", 4 * 10, 4 * 14}, // the line break is one code
    };
    const HushLatticeText text(MakeFakePlatform());
    for (const CostCase& c : cases) {
        EXPECT_EQ(BitsRequired(c.message), c.bits) << Utf8(c.message);
        EXPECT_EQ(messageBlockBits(c.message), c.blockBits) << Utf8(c.message);
        EXPECT_EQ(text.BitsRequired(c.message), c.bits) << Utf8(c.message);
    }
}

TEST(MessageCost, PlainCharactersCostTheirBlockAndFitTheirRoom) {
    EXPECT_EQ(plainMessageBits(0), 0);
    for (const std::int64_t bits : {-12, 0, 19, 31})
        EXPECT_EQ(plainCharactersFitting(bits), 0) << bits;
    const std::u16string plain = u"Zy .,-'";
    for (std::int64_t characters = 1; characters <= 60; ++characters) {
        std::u16string message;
        for (std::int64_t index = 0; index < characters; ++index)
            message += plain[static_cast<std::size_t>(index) % plain.size()];
        const std::int64_t bits = plainMessageBits(characters);
        // Between two letters, so that its spaces count.
        EXPECT_EQ(bits, messageBlockBits(u"x" + message + u"x") - 24) << characters;
        EXPECT_EQ(plainCharactersFitting(bits), characters) << characters;
        EXPECT_EQ(plainCharactersFitting(bits - 1), characters - 1) << characters;
    }
}

} // namespace
} // namespace hushlattice::engine
