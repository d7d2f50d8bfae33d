#include "text/CoverBlocks.h"

#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "hushlattice/SystemPlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace hushlattice::text {
namespace {

// A text's blocks of the given size, in order, then the end.
NextBlock blocksOf(std::string_view text, std::size_t size) {
    return [text, size]() mutable {
        const std::string_view block = text.substr(0, size);
        text.remove_prefix(block.size());
        return block;
    };
}

// A cover of LF lines with a message hidden by the text object, in UTF-8.
std::string written(const std::u16string& message, int words) {
    std::u16string cover;
    for (int word = 0; word < words; ++word)
        cover += (word % 10 == 9 ? u"\r\n" : u" ") + std::u16string(u"w\u00e9rd");
    engine::HushLatticeText text;
    text.SetMainText(cover);
    text.SetMessage(message);
    std::string bytes;
    for (const char16_t unit : text.MainText()) {
        if (unit == u'\r')
            continue;
        if (unit < 0x80)
            bytes += static_cast<char>(unit);
        else // é only
            bytes += "\xC3\xA9";
    }
    return bytes;
}

struct BlocksCase {
    const char* name;
    std::u16string message;
    int words;
    std::size_t blockSize;
};

class Blocks : public ::testing::TestWithParam<BlocksCase> {};

// The blocks read as the text read whole, and their room counts as the reading's: whole when the stream does not
// fit before the end, cut at the first block whose room takes it otherwise.
TEST_P(Blocks, ReadAndCountAsTheWholeText) {
    const BlocksCase& c = GetParam();
    const std::string text = written(c.message, c.words);
    engine::MessageReader<char> whole(engine::LineBreaks::LineFeed);
    whole.feed(text);
    const engine::Reading expected = whole.finish();
    EXPECT_EQ(readBlocks(blocksOf(text, c.blockSize)), expected);

    for (const std::int64_t streamBits : {std::int64_t(16), std::int64_t(expected.bitsAvailable) + 1}) {
        std::string kept;
        const BlocksRoom room = roomOfBlocks(blocksOf(text, c.blockSize), streamBits, nullptr,
                                             [&kept](std::string_view block) { kept += block; });
        EXPECT_EQ(room.whole, streamBits > expected.bitsAvailable) << streamBits;
        EXPECT_EQ(kept, room.whole ? text : text.substr(0, kept.size())) << "the blocks read, in order";
        if (room.whole)
            EXPECT_EQ(room.bitsAvailable, expected.bitsAvailable);
        else
            EXPECT_GE(room.bitsAvailable, streamBits);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Blocks,
                         ::testing::Values(BlocksCase{"OneBlock", u"Hi", 200, 1 << 20},
                                           BlocksCase{"SmallBlocks", u"Meet me at nine!", 400, 7},
                                           BlocksCase{"NoMessage", u"", 100, 33},
                                           BlocksCase{"TooShort", u"Meet me at nine!", 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cover of plain words whose room is at least bits, and as little more as whole words allow.
std::string coverWithRoom(std::int64_t bits) {
    std::string cover = "word";
    for (;;) {
        engine::MessageReader<char> reader(engine::LineBreaks::LineFeed);
        reader.feed(cover);
        if (reader.finish().bitsAvailable >= bits)
            return cover;
        cover += " word";
    }
}

struct FitCase {
    const char* name;
    const char16_t* message;
    // The room of the cover, from the message's whole block and its whole stream.
    std::int64_t (*room)(std::int64_t blockBits, std::int64_t streamBits);
    bool fits;
    bool cut; // the stream written is cut to the room
};

class Fit : public ::testing::TestWithParam<FitCase> {};

// A message fits when its whole block does; a text read to its end without room for the whole stream cuts the
// stream to its room, and a text with room for it is read no further than that room.
TEST_P(Fit, DecidesOnTheWholeBlockAndCutsTheStreamToTheRoom) {
    const FitCase& c = GetParam();
    const engine::SystemPlatform platform;
    const engine::Stream whole(c.message, platform);
    const std::int64_t blockBits = engine::messageBlockBits(c.message);
    const std::string cover = coverWithRoom(c.room(blockBits, whole.bits()));
    std::string kept;
    const FittedStream fitted = fitStream(blocksOf(cover, 16), c.message, platform, nullptr,
                                          [&kept](std::string_view block) { kept += block; });
    EXPECT_EQ(fitted.fits, c.fits);
    EXPECT_EQ(fitted.bitsNeeded, blockBits);
    if (blockBits == 0) {
        EXPECT_EQ(kept, "") << "nothing is read for a message that hides nothing";
        return;
    }
    engine::MessageReader<char> reader(engine::LineBreaks::LineFeed);
    reader.feed(kept);
    EXPECT_EQ(fitted.bitsAvailable, reader.bitsAvailable()) << "the room of the text read";
    if (!c.fits) {
        EXPECT_LT(fitted.bitsAvailable, blockBits);
        return;
    }
    EXPECT_EQ(fitted.stream.refused(), false);
    EXPECT_EQ(fitted.stream.digits(),
              c.cut ? engine::Stream(c.message, platform, fitted.bitsAvailable).digits() : whole.digits());
    EXPECT_EQ(fitted.stream.bits() < whole.bits(), c.cut);
    EXPECT_EQ(kept.size() < cover.size(), !c.cut) << "a text with room for the whole stream is read no further";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Fit,
    ::testing::Values(FitCase{"RoomForTheWholeStream", u"Meet me at nine!",
                              [](std::int64_t, std::int64_t stream) { return 2 * stream; }, true, false},
                      FitCase{"RoomForTheBlockOnly", u"Meet me at nine!",
                              [](std::int64_t block, std::int64_t) { return block; }, true, true},
                      FitCase{"NoRoomForTheBlock", u"Meet me at nine!",
                              [](std::int64_t block, std::int64_t) { return block - 8; }, false, false},
                      FitCase{"NothingToHide", u"   ", [](std::int64_t, std::int64_t) { return std::int64_t(100); },
                              false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The integrity tag goes only where the room takes all of it: a text with room for the stream and less than its
// tag is read to its end and written without one, so that no text as written ends within a tag.
TEST(Fit, TakesTheTagOnlyWhereTheRoomHoldsAllOfIt) {
    const engine::SystemPlatform platform;
    const engine::Stream whole(u"Meet me at nine!", platform);
    ASSERT_FALSE(whole.tag().empty());
    for (const std::int64_t room : {whole.bits() + 4 * 3, whole.bitsWithTag() - 4, whole.bitsWithTag()}) {
        const std::string cover = coverWithRoom(room);
        const FittedStream fitted = fitStream(blocksOf(cover, 16), u"Meet me at nine!", platform);
        ASSERT_TRUE(fitted.fits) << room;
        EXPECT_EQ(fitted.stream.digits(), whole.digits()) << room;
        EXPECT_EQ(fitted.stream.tag().empty(), fitted.bitsAvailable < whole.bitsWithTag()) << room;
        EXPECT_EQ(fitted.stream.tag().empty(), room < whole.bitsWithTag()) << room;
    }
}

} // namespace
} // namespace hushlattice::text
