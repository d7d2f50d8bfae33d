#include "text/CoverBlocks.h"

#include "hushlattice/HushLatticeText.h"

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

} // namespace
} // namespace hushlattice::text
