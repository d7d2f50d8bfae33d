#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// A message character, what the reader gives back for it, and its cost in stream digits.
struct MessagePiece {
    std::u16string written;
    std::u16string read;
    int digits;
};

const std::vector<MessagePiece> kPieces{
    {u"a", u"a", 3},           {u"Z", u"Z", 3},           {u" ", u" ", 3},           {u"'", u"'", 3},
    {u".", u".", 3},           {u"!", u"!", 5},           {u">", u">", 5},           {u"7", u"7", 5},
    {u"^", u"^", 5},           {u"\\", u"\\", 5},         {u"~", u"~", 5},           {u"\u007f", u"\u007f", 5},
    {u"\u00bf", u"\u00bf", 5}, {u"\u00e9", u"\u00e9", 6}, {u"\u00df", u"\u00df", 6}, {u"\u00a9", u"\u00a9", 6},
    {u"\u00a0", u"\u00a0", 6}, {u"\u20ac", u"\u20ac", 6}, {u"\u0160", u"\u0160", 6}, {u"\u2122", u"\u2122", 6},
    {u"\u0081", u"\u0081", 6}, {u"\u009d", u"\u009d", 6}, {u"\u00ff", u"\u00ff", 6}, {u"\r", u"\r\n", 3},
    {u"\r\n", u"\r\n", 3},     {u"\n", u"\r\n", 3},       {u"\t", u"", 0},           {u"\u0001", u"", 0},
    {u"\u4e2d", u"", 0},       {u"\u0100", u"", 0},       {u"\U0001F600", u"", 0},
};

// What a piece adds to what the reader gives back after the message so far: an LF right after a CR ends the same
// line break, and adds nothing.
const MessagePiece& ReadAfter(const MessagePiece& piece, std::u16string_view before) {
    static const MessagePiece kBreakGoesOn{u"\n", u"", 0};
    return piece.written == u"\n" && before.ends_with(u'\r') ? kBreakGoesOn : piece;
}

// Cover texts that reach the corners of the gap rules: one-letter words, tabs, lone CR and LF inside lines,
// spaces at the ends of inner lines, empty lines and runs of five spaces or more.
class CoverGenerator {
public:
    explicit CoverGenerator(std::uint32_t seed) : random_(seed) {}

    std::u16string Cover() {
        std::u16string text = Spaces(Below(3));
        const int lines = 1 + Below(16);
        for (int line = 0; line < lines; ++line) {
            if (line > 0)
                text += u"\r\n" + Spaces(Chance(4) ? 1 + Below(3) : 0);
            const int words = Chance(8) ? 0 : Below(30);
            for (int word = 0; word < words; ++word) {
                if (word > 0)
                    text += Spaces(Chance(6) ? 5 + Below(4) : 1 + Below(4));
                text += Word();
            }
            if (Chance(4))
                text += Spaces(1 + Below(3));
        }
        return text;
    }

    // A message with its outer spaces, what the reader gives back, and the stream digits of its characters.
    struct Message {
        std::u16string written;
        std::u16string read;
        int digits = 0;
        bool blank = true; // nothing but spaces: written as the start digit alone
    };

    Message NextMessage() {
        std::vector<const MessagePiece*> pieces(static_cast<std::size_t>(Chance(4) ? 1 + Below(3) : 0), &kSpace);
        const int length = Below(16);
        for (int i = 0; i < length; ++i)
            pieces.push_back(&kPieces[static_cast<std::size_t>(Below(static_cast<int>(kPieces.size())))]);
        pieces.insert(pieces.end(), static_cast<std::size_t>(Chance(4) ? 1 + Below(3) : 0), &kSpace);

        Message message;
        auto isSpace = [](const MessagePiece* piece) { return piece->written == u" "; };
        const auto first = std::find_if_not(pieces.begin(), pieces.end(), isSpace);
        const auto last = std::find_if_not(pieces.rbegin(), pieces.rend(), isSpace).base();
        for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
            const MessagePiece& read = ReadAfter(**piece, message.written);
            message.written += (*piece)->written;
            if (piece >= first && piece < last) {
                message.read += read.read;
                message.digits += read.digits;
                message.blank = false;
            }
        }
        return message;
    }

private:
    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }
    bool Chance(int oneIn) { return Below(oneIn) == 0; }
    static std::u16string Spaces(int count) { return std::u16string(static_cast<std::size_t>(count), u' '); }

    std::u16string Word() {
        static constexpr std::u16string_view kLetters = u"abcdefghijklmnopqrstuvwxyzAEIOU.,";
        std::u16string word;
        const int length = Chance(3) ? 1 : 2 + Below(6);
        for (int i = 0; i < length; ++i)
            word += kLetters[static_cast<std::size_t>(Below(static_cast<int>(kLetters.size())))];
        switch (Below(12)) {
        case 0:
            return u"\t" + word;
        case 1:
            return word + u"\t";
        case 2:
            return word + u"\r" + word;
        case 3:
            return word + u"\n" + word;
        default:
            return word;
        }
    }

    static inline const MessagePiece kSpace{u" ", u" ", 3};

    std::mt19937 random_;
};

std::u16string TrimControls(std::u16string text) {
    while (!text.empty() && text.front() <= u' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() <= u' ')
        text.pop_back();
    return text;
}

// Every message whose block fits reads back as written, and the rewrite touches nothing but the gaps.
TEST(RoundTrip, EveryFittingMessageReadsBackAsWritten) {
    CoverGenerator generate(20040312);
    int written = 0;
    constexpr int kCases = 3000;
    for (int n = 0; n < kCases; ++n) {
        const std::u16string cover = generate.Cover();
        const CoverGenerator::Message message = generate.NextMessage();
        const std::u16string trimmed = TrimControls(cover);

        auto platform = MakeFakePlatform();
        platform->randomValues = {0.1, 0.3, 0.6, 0.9, 0.45};
        HushLatticeText writer(platform);
        writer.SetMainText(cover);
        ASSERT_EQ(writer.MainText(), trimmed) << n;
        const std::int32_t room = writer.BitsAvailable();
        ASSERT_EQ(room, RoomInBits(trimmed)) << n;
        const std::int32_t cost = writer.BitsRequired(message.written);
        ASSERT_EQ(cost, message.digits == 0 ? 0 : 4 * (1 + message.digits)) << n;
        if (cost + 16 > room)
            continue;
        ++written;

        writer.SetMessage(message.written);
        const std::u16string result = writer.MainText();
        ASSERT_EQ(Skeleton(result), Skeleton(trimmed)) << n;
        const std::vector<std::size_t> widths = GapWidths(result);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            ASSERT_TRUE(widths[i] >= 1 && widths[i] <= 4) << n << " gap " << i;
            if (i % 2 == 1) {
                ASSERT_EQ(widths[i], widths[i - 1]) << n << " gap " << i;
            }
        }

        HushLatticeText reader(MakeFakePlatform());
        reader.SetMainText(result);
        ASSERT_EQ(reader.Message(), message.read) << n;
        ASSERT_EQ(reader.ErrorCount, 0) << n;
        ASSERT_FALSE(reader.Corrupt) << n;
        ASSERT_EQ(reader.messageErrors, 0) << n;
        const int streamDigits = 1 + message.digits + 3 + 1 + 17 + 1;
        if (!message.blank && streamDigits <= room / 4) {
            ASSERT_EQ(reader.InfoState(), StateValue::Present) << n;
            ASSERT_EQ(reader.CreatedOn(), platform->clock) << n;
            ASSERT_EQ(reader.CreatorApp(), u"HushLattice 1") << n;
        }
    }
    EXPECT_GT(written, kCases / 2) << "the generator must give mostly texts with room for their message";
}

// A message is refused when its whole block (terminator and check digit included) does not fit; every other
// message reads back whole, however closely it fills the room. Messages grow a character at a time until they no
// longer fit, so the last characters land on every position near the end of the room.
TEST(RoundTrip, EveryMessageIsRefusedOrReadsBackWhole) {
    CoverGenerator generate(19970312);
    std::mt19937 random(1897);
    std::vector<const MessagePiece*> carried;
    for (const MessagePiece& piece : kPieces) {
        if (piece.digits > 0)
            carried.push_back(&piece);
    }
    int refused = 0;
    int written = 0;
    for (int n = 0; n < 200; ++n) {
        const std::u16string cover = generate.Cover();
        std::u16string message;
        std::u16string expected;
        HushLatticeText writer(MakeFakePlatform());
        writer.SetMainText(cover);
        const std::u16string original = writer.MainText();
        const std::int32_t room = writer.BitsAvailable();
        while (messageBlockBits(message) <= room + 24) {
            const MessagePiece& piece = *carried[random() % carried.size()];
            if (message.empty() && piece.written == u" ")
                continue;
            expected += ReadAfter(piece, message).read;
            message += piece.written;
            if (messageBlockBits(message) > room) {
                ++refused;
                continue;
            }
            ++written;
            writer.SetMainText(original);
            writer.SetMessage(message);
            HushLatticeText reader(MakeFakePlatform());
            reader.SetMainText(writer.MainText());
            std::u16string shown = expected;
            while (shown.back() == u' ')
                shown.pop_back();
            ASSERT_EQ(reader.Message(), shown) << n << " room " << room;
            ASSERT_FALSE(reader.Corrupt) << n << " room " << room;
            ASSERT_EQ(reader.ErrorCount, 0) << n << " room " << room;
            ASSERT_FALSE(reader.messageDamaged()) << n << " room " << room;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(written, 1000);
}

} // namespace
} // namespace hushlattice::engine
