// The one-shot calls and the message's line breaks: hide and read give what the streaming writer and reader give
// for the whole text, a message that does not fit comes back as an error with no text, and a message breaks its
// lines with LF or CR LF alike.

#include "hushlattice/hushlattice.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// Twelve lines of eleven gaps each, with LF line breaks and a blank trailing edge.
std::string Prose() {
    std::string text;
    for (int line = 0; line < 12; ++line)
        text += "The quick brown fox jumps over the lazy dog by the river.\n";
    return text + "  \n";
}

TEST(OneShot, HidesAndReadsAsTheStreamingWriterAndReader) {
    const std::string cover = Prose();
    FakePlatform platform;
    platform.randomValues = {0.1, 0.6, 0.3, 0.9};
    const Hidden hidden = hide(u"Meet at noon", cover, platform);
    ASSERT_TRUE(hidden.ok());
    EXPECT_EQ(hidden.bitsAvailable, 12 * 11 * 2);
    EXPECT_EQ(hidden.bitsRequired, messageBlockBits(u"Meet at noon"));

    FakePlatform streamPlatform;
    streamPlatform.randomValues = platform.randomValues;
    PlatformRandomDigits random(streamPlatform);
    MessageWriter<char> writer(Stream(u"Meet at noon", streamPlatform, hidden.bitsAvailable), random,
                               LineBreaks::LineFeed);
    std::string written;
    writer.feed(cover, written);
    writer.finish(written);
    EXPECT_EQ(hidden.text, written);
    EXPECT_TRUE(hidden.text.ends_with("river.\n  \n")) << "the trailing edge passes on unchanged";

    const Reading reading = read(hidden.text);
    MessageReader<char> reader(LineBreaks::LineFeed);
    reader.feed(hidden.text);
    EXPECT_EQ(reading, reader.finish());
    EXPECT_EQ(reading.message, u"Meet at noon");
    EXPECT_FALSE(reading.messageDamaged());
    EXPECT_EQ(reading.info.infoState, StateValue::Present);
}

struct RefusalCase {
    const char* name;
    std::string cover;
    std::u16string message;
};

class HideRefuses : public ::testing::TestWithParam<RefusalCase> {};

// Only a message whose whole block fits reads back whole: any other is refused, and no text comes back to be
// taken for one that holds it.
TEST_P(HideRefuses, AMessageWhoseBlockDoesNotFit) {
    const RefusalCase& c = GetParam();
    FakePlatform platform;
    const Hidden hidden = hide(c.message, c.cover, platform);
    EXPECT_FALSE(hidden.ok());
    EXPECT_EQ(hidden.error, HideError::DoesNotFit);
    EXPECT_EQ(hidden.text, "");
    EXPECT_EQ(hidden.bitsRequired, messageBlockBits(c.message));
    EXPECT_EQ(hidden.bitsAvailable, static_cast<std::int32_t>(2 * std::count(c.cover.begin(), c.cover.end(), ' ')));
}

INSTANTIATE_TEST_SUITE_P(
    Covers, HideRefuses,
    ::testing::Values(RefusalCase{"NoGaps", "Nothing", u"Hi"}, RefusalCase{"EmptyCover", "", u"Hi"},
                      // The characters fit, so a stream would be written, but not the terminator and check digit.
                      RefusalCase{"CharactersButNotTheBlock", Utf8(CoverWithGaps(18)), u"Hi"},
                      RefusalCase{"OneBitShort", Utf8(CoverWithGaps(21)), u"Hi"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneShot, AMessageThatJustFitsReadsBackWhole) {
    FakePlatform platform;
    const Hidden hidden = hide(u"Hi", Utf8(CoverWithGaps(22)), platform);
    ASSERT_TRUE(hidden.ok());
    EXPECT_EQ(hidden.bitsRequired, hidden.bitsAvailable);
    EXPECT_EQ(read(hidden.text).message, u"Hi");
    EXPECT_FALSE(read(hidden.text).messageDamaged());
}

TEST(OneShot, AnEmptyMessageRemovesTheMessage) {
    FakePlatform platform;
    const Hidden hidden = hide(u"Meet at noon", Prose(), platform);
    ASSERT_TRUE(hidden.ok());
    const Hidden removed = hide(u"  ", hidden.text, platform);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.bitsRequired, 0);
    EXPECT_EQ(removed.text, Prose()) << "every gap back to one space";
    EXPECT_EQ(read(removed.text).message, u"");
}

struct LineBreakCase {
    const char* name;
    std::u16string message; // with LF line breaks, bare or after a CR
    std::u16string crLf;    // the same message as the format carries it
};

class MessageLineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

// A caller need not turn a message's LF line breaks into CR LF first: the stream, the costs and the reading are
// those of the message with CR LF.
TEST_P(MessageLineBreaks, LineFeedsAreCarriedAsCrLf) {
    const LineBreakCase& c = GetParam();
    const FakePlatform platform;
    EXPECT_EQ(Stream(c.message, platform).digits(), Stream(c.crLf, platform).digits());
    EXPECT_EQ(BitsRequired(c.message), BitsRequired(c.crLf));
    EXPECT_EQ(messageBlockBits(c.message), messageBlockBits(c.crLf));

    HushLatticeText writer(MakeFakePlatform());
    writer.SetMainText(CoverWithGaps(120));
    writer.SetMessage(c.message);
    HushLatticeText reader(MakeFakePlatform());
    reader.SetMainText(writer.MainText());
    EXPECT_EQ(reader.Message(), c.crLf);
    EXPECT_FALSE(reader.messageDamaged());

    FakePlatform oneShotPlatform;
    EXPECT_EQ(read(hide(c.message, Prose(), oneShotPlatform).text).message, c.crLf);
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageLineBreaks,
                         ::testing::Values(LineBreakCase{"BareLf", u"Meet\nat noon", u"Meet\r\nat noon"},
                                           LineBreakCase{"CrLfStays", u"Meet\r\nat noon", u"Meet\r\nat noon"},
                                           LineBreakCase{"Mixed", u"a\nb\r\nc\n\nd", u"a\r\nb\r\nc\r\n\r\nd"},
                                           LineBreakCase{"CrBeforeCrLf", u"a\r\r\nb", u"a\r\n\r\nb"},
                                           LineBreakCase{"AtTheEdges", u"\nHi\n", u"\r\nHi\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hushlattice::engine
