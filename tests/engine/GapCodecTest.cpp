#include "engine/src/GapCodec.h"

#include "engine/src/DigitCode.h"
#include "engine/src/GapScan.h"
#include "engine/src/PairCollapser.h"
#include "engine/src/StreamCode.h"
#include "hushlattice/HushLatticeText.h"
#include "hushlattice/MessageCost.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/TestTexts.h"

#include <gtest/gtest.h>
#include <random>

namespace hushlattice::engine {
namespace {

using namespace hushlattice::engine::testing;

// One table for every implementation of the scan, as each processor may take either.
template <class Unit> using Finder = const Unit* (*)(const Unit*, const Unit*);

struct ScanCase {
    const char* name;
    std::u16string text; // units above 0xFF are narrowed to their low byte for the byte scan
    std::size_t found;
};

const std::vector<ScanCase> kScanCases{
    {"Empty", u"", 0},
    {"NoStopShort", u"abc", 3},
    {"NoStopLong", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", 42},
    {"SpaceFirst", u" abc", 0},
    {"ReturnInFirstLane", u"abcdefg\rhijklmnopq", 7},
    {"LineFeedInLastLane", u"abcdefghijklmno\nqrstuvwxyz", 15},
    {"SpaceAfterSixteen", u"abcdefghijklmnopqrstu vwxyz", 21},
    {"StopInTail", u"abcdefghijklmnopqrs\t", 19},
    {"ControlCharacter", u"abcdefghijklmnopqrstuvwx\u0001", 24},
    {"ExclamationMarkIsAboveTheSpace", u"!!!!!!!!!!!!!!!!!!!! ", 20},
    {"HighUnitsAreNoStops",
     u"\u00a0\u00ff\u00e9\u0080\u00a0\u00ff\u00e9\u0080\u00a0\u00ff\u00e9\u0080\u00a0\u00ff\u00e9\u0080\u00a0 ", 17},
};

template <class Unit> std::basic_string<Unit> UnitsOf(std::u16string_view text) {
    return std::basic_string<Unit>(text.begin(), text.end());
}

template <class Unit> void CheckScan(Finder<Unit> find, const char* implementation) {
    for (const ScanCase& c : kScanCases) {
        const std::basic_string<Unit> text = UnitsOf<Unit>(c.text);
        // From every start, so that the stop falls in every lane.
        for (std::size_t start = 0; start <= text.size(); ++start) {
            const std::size_t expected = std::max(start, c.found);
            const std::size_t stop =
                c.found < start ? FindAtMostSpacePortable(text.data() + start, text.data() + text.size()) - text.data()
                                : expected;
            EXPECT_EQ(static_cast<std::size_t>(find(text.data() + start, text.data() + text.size()) - text.data()),
                      stop)
                << implementation << " " << c.name << " from " << start;
        }
    }
}

TEST(GapScan, PortableFindsTheFirstUnitUpToTheSpace) {
    CheckScan<char>(&FindAtMostSpacePortable<char>, "portable bytes");
    CheckScan<char16_t>(&FindAtMostSpacePortable<char16_t>, "portable units");
}

#if defined(__SSE2__)
TEST(GapScan, Sse2FindsTheFirstUnitUpToTheSpace) {
    CheckScan<char>(&FindAtMostSpaceSse2<char>, "SSE2 bytes");
    CheckScan<char16_t>(&FindAtMostSpaceSse2<char16_t>, "SSE2 units");
    const std::u16string wide = u"\u8020\uff20\u2020\u0120\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d \u4e2d";
    EXPECT_EQ(FindAtMostSpaceSse2(wide.data(), wide.data() + wide.size()) - wide.data(), 9)
        << "units whose low byte is the space are no stops";
}
#endif

template <class Unit> void CheckBlockMasks(BlockMasks (*find)(const Unit*), const char* implementation) {
    std::basic_string<Unit> block(64, Unit{'a'});
    const std::vector<std::pair<std::size_t, char16_t>> marks{
        {0, u' '},       {1, u' '},       {15, u'\n'},     {16, u'\r'},     {31, u'\t'},     {32, 0x01},    {47, u' '},
        {48, u'\u00e9'}, {49, u'\u0120'}, {50, u'\u8020'}, {51, u'\uff20'}, {52, u'\u2020'}, {62, u'\x20'}, {63, u' '},
    };
    std::uint64_t spaces = 0;
    std::uint64_t atMost = 0;
    for (const auto& [position, character] : marks) {
        const Unit unit = static_cast<Unit>(character); // a byte keeps the low byte of a wide character
        block[position] = unit;
        spaces |= static_cast<std::uint64_t>(unit == Unit{' '}) << position;
        atMost |= static_cast<std::uint64_t>(IsAtMostSpace(unit)) << position;
    }
    const BlockMasks masks = find(block.data());
    EXPECT_EQ(masks.spaces, spaces) << implementation;
    EXPECT_EQ(masks.atMostSpace, atMost) << implementation;
}

TEST(GapScan, BlockMasksMarkSpacesAndUnitsUpToTheSpace) {
    CheckBlockMasks<char>(&FindBlockMasksPortable<char>, "portable bytes");
    CheckBlockMasks<char16_t>(&FindBlockMasksPortable<char16_t>, "portable units");
#if defined(__SSE2__)
    CheckBlockMasks<char>(&FindBlockMasksSse2<char>, "SSE2 bytes");
    CheckBlockMasks<char16_t>(&FindBlockMasksSse2<char16_t>, "SSE2 units");
#endif
}

// Texts that reach the corners of the rules: one-character first words in every UTF-8 length, lone CR and LF,
// tabs and control characters, runs of every width, empty lines, and edges of every kind.
// Long texts are mostly long lines of words, which UTF-8 reading and writing take many bytes at a time.
std::u16string RandomText(std::mt19937& random, bool longText = false) {
    static const std::vector<std::u16string> kProse{
        u"word",
        u" ",
        u" ",
        u"  ",
        u"     ",
        u"river",
        u"\u00e9t\u00e9",
        u"x",
        u"\U0001F600",
        u"abcdefghijklmnopqrstuvwxyz",
    };
    static const std::vector<std::u16string> kPieces{
        u"a",        u"word",     u"\u00e9",       u"\u4e2d",      u"\U0001F600", u" ",      u" ",      u" ",
        u"  ",       u"     ",    u"\r\n",         u"\n",          u"\r",         u"\t",     u"\u0001", u"x y",
        u"\u00e9 z", u"\u4e2d q", u"\U0001F600 r", u"\r\n\u00e9 ", u"\r\n  b c",  u"\r\r\n",
    };
    std::u16string text;
    const int count = static_cast<int>(random() % (longText ? 400 : 60));
    for (int i = 0; i < count; ++i) {
        const auto& from = longText && random() % 30 != 0 ? kProse : kPieces;
        text += from[random() % from.size()];
    }
    return text;
}

// Cuts a text into pieces of 1 to maxPiece units.
template <class Unit>
std::vector<std::basic_string_view<Unit>> Cut(std::basic_string_view<Unit> text, std::mt19937& random,
                                              std::size_t maxPiece) {
    std::vector<std::basic_string_view<Unit>> pieces;
    while (!text.empty()) {
        const std::size_t size = std::min<std::size_t>(text.size(), 1 + random() % maxPiece);
        pieces.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return pieces;
}

// The gap digits of a text and its room.
struct GapDigitsRead {
    std::string digits;
    std::int32_t bits;
    bool operator==(const GapDigitsRead&) const = default;
};

template <class Unit>
GapDigitsRead Read(const std::vector<std::basic_string_view<Unit>>& pieces, LineBreaks lineBreaks = LineBreaks::CrLf) {
    GapReader<Unit> reader(lineBreaks);
    for (const auto piece : pieces)
        reader.feed(piece);
    reader.finish();
    return {reader.digits(), reader.bitsAvailable()};
}

template <class Unit>
std::basic_string<Unit> Write(const std::vector<std::basic_string_view<Unit>>& pieces, std::uint64_t seed,
                              LineBreaks lineBreaks = LineBreaks::CrLf) {
    GeneratorRandomDigits random(seed);
    GapWriter<Unit> writer("0123", "", true, random, lineBreaks);
    std::basic_string<Unit> out;
    for (const auto piece : pieces)
        writer.feed(piece, out);
    writer.finish(out);
    return out;
}

std::string WithCrLf(std::string_view text) {
    std::string converted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            converted += '\r';
        converted += text[i];
    }
    return converted;
}

// kPieces of any size, down to one unit, give what the whole text gives, in UTF-16 and in UTF-8, and UTF-8 gives
// what UTF-16 gives: the same digits and room, and the same rewritten text.
TEST(GapCodec, PiecesOfAnySizeGiveWhatTheWholeTextGives) {
    std::mt19937 random(20261212);
    for (int n = 0; n < 3000; ++n) {
        // Long texts in long pieces too, where UTF-8 goes many bytes at a time.
        const bool longText = n % 4 == 0;
        const std::u16string text = RandomText(random, longText);
        const std::string bytes = Utf8(text);
        const std::size_t maxPiece = n % 3 == 0 ? 1 : 1 + random() % (longText ? 300 : 12);
        const std::uint64_t seed = random();

        const GapDigitsRead whole = Read<char16_t>({text});
        ASSERT_EQ(Read<char16_t>(Cut<char16_t>(text, random, maxPiece)), whole) << n;
        ASSERT_EQ(Read<char>({bytes}), whole) << n;
        ASSERT_EQ(Read<char>(Cut<char>(bytes, random, maxPiece)), whole) << n;

        const std::u16string written = Write<char16_t>({text}, seed);
        ASSERT_EQ(Write<char16_t>(Cut<char16_t>(text, random, maxPiece), seed), written) << n;
        ASSERT_EQ(Write<char>(Cut<char>(bytes, random, maxPiece), seed), Utf8(written)) << n;

        // A file's lone LF ends its line as CR LF does, and stays as it was.
        const std::string crLf = WithCrLf(bytes);
        ASSERT_EQ(Read<char>(Cut<char>(bytes, random, maxPiece), LineBreaks::LineFeed), Read<char>({crLf})) << n;
        const std::string rewritten = Write<char>(Cut<char>(bytes, random, maxPiece), seed, LineBreaks::LineFeed);
        ASSERT_EQ(WithCrLf(rewritten), Write<char>({crLf}, seed)) << n;
        ASSERT_EQ(rewritten.size() - std::count(rewritten.begin(), rewritten.end(), ' '),
                  bytes.size() - std::count(bytes.begin(), bytes.end(), ' '))
            << n;
    }
}

// The codec agrees with the model of gaps and room written apart from it, and passes the edges on unchanged.
TEST(GapCodec, AgreesWithTheModelAndKeepsTheEdges) {
    std::mt19937 random(1999);
    for (int n = 0; n < 2000; ++n) {
        const std::u16string text = RandomText(random, n % 4 == 0);
        const std::u16string trimmed = Trimmed(text);
        std::string digits;
        for (const std::size_t width : GapWidths(trimmed))
            digits += static_cast<char>('0' + std::min<std::size_t>(width, 4) - 1);
        ASSERT_EQ(Read<char16_t>({text}), (GapDigitsRead{digits, RoomInBits(trimmed)})) << n;

        const std::u16string written = Write<char16_t>({text}, 7);
        const std::size_t head = text.find(trimmed);
        ASSERT_EQ(written.substr(0, head), text.substr(0, head)) << n;
        ASSERT_EQ(written.substr(written.size() - (text.size() - head - trimmed.size())),
                  text.substr(head + trimmed.size()))
            << n;
        ASSERT_EQ(Skeleton(written.substr(head, written.size() - (text.size() - trimmed.size()))), Skeleton(trimmed))
            << n;
    }
}

// The information that a writing leaves in the text object.
Info WrittenInfo(const HushLatticeText& text) {
    return {text.InfoState(), text.CreatorKind(), text.CreatorName(), text.CreatorVersion(),
            text.DateState(), text.TimeState(),   text.CreatedOn()};
}

// Reads a text as the tool does: a piece at a time into the engine's reader.
Reading ReadInPieces(const std::u16string& cover, std::mt19937& random, std::size_t maxPiece) {
    MessageReader<char16_t> reader;
    for (const auto piece : Cut<char16_t>(cover, random, maxPiece))
        reader.feed(piece);
    return reader.finish();
}

// Reading and writing a cover text in pieces gives what the text object gives for the whole text: the same
// stream, message, information and error count, and the same rewritten text from the same random numbers.
TEST(GapCodec, PiecesGiveWhatTheTextObjectGives) {
    std::mt19937 random(42);
    const std::vector<std::u16string> messages{u"Hi", u"Meet me at nine!", u"", u"\u00e9t\u00e9",
                                               u"far too long " + std::u16string(200, u'x')};
    for (int n = 0; n < 600; ++n) {
        std::u16string cover;
        for (int word = 0; word < 40 + static_cast<int>(random() % 80); ++word)
            cover += (word % 9 == 8 ? u"\r\n" : u" ") + RandomText(random).substr(0, 3) + u"ab";
        const std::size_t maxPiece = 1 + random() % 16;
        const std::u16string& message = messages[n % messages.size()];

        auto platform = MakeFakePlatform();
        platform->randomValues = {0.1, 0.3, 0.6, 0.9, 0.45};
        platform->title = n % 2 == 0 ? u"HushLattice" : u"Other Tool";
        HushLatticeText whole(platform);
        whole.SetMainText(cover);
        const std::u16string trimmed = whole.MainText();
        whole.SetMessage(message);

        const Stream stream(message, *platform, whole.BitsAvailable());
        ASSERT_EQ(stream.info(), WrittenInfo(whole)) << n;
        ASSERT_EQ(stream.hasMessage(), !whole.Message().empty()) << n;
        if (stream.refused()) {
            ASSERT_EQ(whole.MainText(), trimmed) << n << " the message is refused";
            continue;
        }
        auto piecePlatform = MakeFakePlatform();
        piecePlatform->randomValues = platform->randomValues;
        PlatformRandomDigits digits(*piecePlatform);
        MessageWriter<char16_t> writer(stream, digits);
        std::u16string written;
        for (const auto piece : Cut<char16_t>(trimmed, random, maxPiece))
            writer.feed(piece, written);
        writer.finish(written);
        ASSERT_EQ(written, whole.MainText()) << n;

        HushLatticeText reader(platform);
        reader.SetMainText(written);
        ASSERT_EQ(ReadInPieces(written, random, maxPiece), reader.reading()) << n;
    }
}

// Damaged texts too: a few gaps of a written text changed, dropped or split near its start, where the message
// block lies.
TEST(GapCodec, DamagedTextsReadInPiecesAsWhole) {
    std::mt19937 random(18);
    const std::vector<std::u16string> messages{u"Hi", u"Meet me at nine!", u"\u00e9t\u00e9"};
    int damagedMessages = 0;
    for (int n = 0; n < 600; ++n) {
        const std::u16string& message = messages[n % messages.size()];
        HushLatticeText writer(MakeFakePlatform());
        writer.SetMainText(CoverWithGaps(300));
        writer.SetMessage(message);
        std::u16string damaged = writer.MainText();
        const std::size_t blockGaps = 2 * static_cast<std::size_t>(messageBlockBits(message) / 4);
        for (int edit = 0; edit < 1 + n % 3; ++edit) {
            const Gap gap = Gaps(damaged).at(random() % (blockGaps + 8));
            if (random() % 4 == 0)
                damaged.erase(gap.position, gap.width); // two words become one
            else if (random() % 3 == 0)
                damaged.insert(gap.position, u" cd"); // a word more
            else
                damaged.replace(gap.position, gap.width, 1 + (gap.width + random() % 3) % 4, u' ');
        }
        HushLatticeText whole(MakeFakePlatform());
        whole.SetMainText(damaged);
        damagedMessages += whole.messageErrors > 0 || whole.repaired;
        ASSERT_EQ(ReadInPieces(damaged, random, 1 + random() % 16), whole.reading()) << n;
    }
    EXPECT_GT(damagedMessages, 300);
}

// A reading that says it is settled on the first digits of a stream reads as the whole stream does, whatever
// follows: written streams with their tag and filler, each settled at its tag's end, and digits of every kind.
TEST(GapCodec, ASettledReadingReadsAsTheWholeStream) {
    std::mt19937 random(7);
    const std::vector<std::u16string> messages{u"Hi", u"Meet me at nine!", u"\u00e9t\u00e9 \u20ac", u"a"};
    for (int n = 0; n < 400; ++n) {
        auto platform = MakeFakePlatform();
        platform->title = n % 3 == 0 ? u"Other Tool" : u"HushLattice";
        std::string digits;
        const bool written = n % 4 != 3;
        if (written) {
            const Stream stream(messages[n % messages.size()], *platform, 1 << 20);
            digits = stream.digits() + "000" + stream.tag();
        }
        while (digits.size() < 400)
            digits += static_cast<char>('0' + (n % 4 == 3 && random() % 5 != 0 ? 0 : random() % 4));

        // What the stream digits read as, with 3 errors and 100 bits of room; whether they settled it.
        const auto readDigits = [](std::string_view streamDigits, Reading& reading) {
            reading.errorCount = 3;
            reading.bitsAvailable = 100;
            return ReadStream(streamDigits, {}, reading);
        };
        Reading whole;
        readDigits(digits, whole);
        bool settled = false;
        for (std::size_t length = 1; length <= digits.size() && !settled; ++length) {
            Reading prefix;
            settled = readDigits(std::string_view(digits).substr(0, length), prefix);
            if (settled) {
                ASSERT_EQ(prefix, whole) << n << " settled after " << length << " of " << digits;
            }
        }
        EXPECT_TRUE(settled || !written) << n << ": " << digits;
    }
}

// A long run of units up to the space between two stretches of text, or at the text's end.
struct LongRunCase {
    const char* name;
    std::string run; // repeated to a few MiB
    std::string after;
};

void PrintTo(const LongRunCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LongRunTest : public ::testing::TestWithParam<LongRunCase> {};

// Held apart, a long run between words or at the end reads and writes byte for byte as the whole text in memory
// does, while the digits and the rewritten text leave in pieces of bounded size, however long the run is.
TEST_P(LongRunTest, LeavesInBoundedPiecesAndKeepsEveryByte) {
    constexpr std::size_t kBound = 64 * 1024;
    const LongRunCase& c = GetParam();
    std::string text = "It was a calm  evening and\tthe boats came in.";
    while (text.size() < 4 * 1024 * 1024)
        text += c.run;
    text += c.after;
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size(); at += 100000)
        pieces.push_back(std::string_view(text).substr(at, 100000));

    std::string digits;
    std::size_t largest = 0;
    GapReader<char> reader(LineBreaks::LineFeed, std::make_unique<HeldApart<char>>(), [&](std::string_view taken) {
        digits += taken;
        largest = std::max(largest, taken.size());
    });
    for (const std::string_view piece : pieces) {
        reader.feed(piece);
        digits += reader.digits();
        reader.clearDigits();
    }
    reader.finish();
    digits += reader.digits();
    EXPECT_EQ((GapDigitsRead{digits, reader.bitsAvailable()}), Read<char>({text}, LineBreaks::LineFeed));
    EXPECT_LE(largest, kBound);

    GeneratorRandomDigits random(11);
    GapWriter<char> writer("0123", "", true, random, LineBreaks::LineFeed, std::make_unique<HeldApart<char>>());
    std::string written;
    largest = 0;
    const GapWriter<char>::Write write = [&](std::string_view units) {
        written += units;
        largest = std::max(largest, units.size());
    };
    for (const std::string_view piece : pieces)
        writer.feed(piece, write);
    writer.finish(write);
    EXPECT_EQ(written, Write<char>({text}, 11, LineBreaks::LineFeed));
    EXPECT_LE(largest, kBound);
    if (c.after.empty()) {
        const auto edge = std::find_if_not(text.rbegin(), text.rend(), IsAtMostSpace<char>).base();
        EXPECT_TRUE(written.ends_with(std::string_view(edge, text.end()))) << "the trailing edge, unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LongRunTest,
                         ::testing::Values(LongRunCase{"LineFeeds", "\n", " word"}, LongRunCase{"CrLf", "\r\n", "word"},
                                           LongRunCase{"LinesOfSpaces", "    \n", "word"},
                                           LongRunCase{"SpaceAndReturn", " \r", "word"},
                                           LongRunCase{"ControlsAndSpaces", " \t  \f\v\x01 \n", "word"},
                                           LongRunCase{"SpacesBeforeALineBreak", " ", "\nword"},
                                           LongRunCase{"SpacesBeforeAWord", " ", "word"},
                                           LongRunCase{"TrailingLineFeeds", "\n", ""},
                                           LongRunCase{"TrailingSpaceAndReturn", " \r", ""},
                                           LongRunCase{"TrailingControlsAndSpaces", " \t  \f\v\x01 \r\n", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PairCollapser, FoldsPairsFedInPiecesAndKeepsDigitsUpToItsLimit) {
    struct Case {
        std::string raw;
        std::string stream;
        std::int32_t errors;
        std::string marks; // 1 for each stream digit that a disagreeing pair gave
    };
    const std::vector<Case> cases{
        {"0011", "01", 0, "00"},     {"2213", "213", 1, "010"},
        {"221", "21", 0, "00"},      {"", "", 0, ""},
        {"10", "10", 1, "10"},       {"0011213300000022", "012130002", 2, "001100000"},
        {"0123", "0123", 3, "1110"}, {"0001", "001", 1, "010"},
    };
    for (const Case& c : cases) {
        PairCollapser whole;
        whole.feed(c.raw);
        whole.finish();
        EXPECT_EQ(whole.digits(), c.stream) << c.raw;
        EXPECT_EQ(whole.errorCount(), c.errors) << c.raw;
        EXPECT_EQ(Marks(whole.disagreeing(), c.stream.size()), c.marks) << c.raw;

        PairCollapser bytes(3);
        for (const char digit : c.raw)
            bytes.feed(std::string_view(&digit, 1));
        bytes.finish();
        EXPECT_EQ(bytes.digits(), c.stream.substr(0, 3)) << c.raw;
        EXPECT_EQ(bytes.errorCount(), c.errors) << c.raw << " errors are counted past the limit";
        EXPECT_EQ(Marks(bytes.disagreeing(), bytes.digits().size()), c.marks.substr(0, 3)) << c.raw;
        EXPECT_LE(bytes.disagreeing().size(), 3u) << c.raw << " marks are kept with their digits only";
    }
}

// Past its limit the collapser only counts, and long stretches of agreeing pairs go by in words: a disagreeing pair
// anywhere in a word, or a word that a disagreement has set off the pairs' alignment, still counts as it would one
// pair at a time.
TEST(PairCollapser, CountsErrorsPastItsLimitWhereverTheyFall) {
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        std::string raw;
        for (int pair = 0; pair < 120; ++pair) {
            const char digit = static_cast<char>('0' + random() % 4);
            raw += digit;
            raw += random() % 23 == 0 ? static_cast<char>('0' + (digit - '0' + 1 + random() % 3) % 4) : digit;
            if (random() % 41 == 0)
                raw += digit; // a digit without its partner shifts every pair after it
        }
        PairCollapser whole;
        whole.feed(raw);
        whole.finish();
        PairCollapser limited(4);
        for (std::size_t start = 0; start < raw.size();) {
            const std::size_t size = 1 + random() % 37;
            limited.feed(std::string_view(raw).substr(start, size));
            start += size;
        }
        limited.finish();
        EXPECT_EQ(limited.errorCount(), whole.errorCount()) << raw;
        EXPECT_EQ(limited.digits(), whole.digits().substr(0, 4)) << raw;
    }
}

TEST(GapCodec, OneDigitAfterAOneCharacterFirstWordIsNotOffered) {
    const std::vector<std::pair<std::u16string, std::int32_t>> cases{
        {u"a b c", 2},  {u"\u00e9 b c", 2},   {u"\u4e2d b c", 2},   {u"\U0001F600 b c", 4},
        {u"ab b c", 4}, {u"yy\r\n\r b c", 2}, {u"x\r\n  a b c", 2}, {u"x\ny z w", 4},
    };
    for (const auto& [text, bits] : cases) {
        EXPECT_EQ(Read<char16_t>({text}).bits, bits) << Utf8(text);
        EXPECT_EQ(Read<char>({Utf8(text)}).bits, bits) << Utf8(text);
    }
    EXPECT_EQ(Read<char>({"x\ny z w"}, LineBreaks::LineFeed).bits, 2) << "after a line feed, y is a first word";
    // A line's one-character first word that ends the 64 bytes which a reading of long lines takes in one go.
    for (const std::string firstWord : {"x", "\u00e9"}) {
        std::string text = "aa " + std::string(63 - firstWord.size(), 'b') + "\n" + firstWord + " y z";
        for (int word = 0; word < 30; ++word)
            text += " word";
        EXPECT_EQ(Read<char>({text}, LineBreaks::LineFeed), Read<char>({WithCrLf(text)})) << firstWord;
    }
}

TEST(RandomDigits, GeneratorGivesThirtyTwoDigitsADraw) {
    GeneratorRandomDigits digits(5);
    std::mt19937_64 generator(5);
    for (int draw = 0; draw < 3; ++draw) {
        std::uint64_t bits = generator();
        for (int i = 0; i < 32; ++i, bits >>= 2)
            ASSERT_EQ(digits.nextDigits(1), bits & 3) << draw << " " << i;
    }
}

TEST(RandomDigits, PlatformGivesOneDigitADraw) {
    FakePlatform platform;
    platform.randomValues = {0.6, 0.0, 0.999, 0.25};
    PlatformRandomDigits digits(platform);
    EXPECT_EQ(digits.nextDigits(1), 2u);
    EXPECT_EQ(digits.nextDigits(1), 0u);
    EXPECT_EQ(digits.nextDigits(1), 3u);
    EXPECT_EQ(digits.nextDigits(1), 1u);
    EXPECT_EQ(platform.randomDraws, 4u);
}

// Digits taken many at a time are the digits taken one at a time, across the source's batches, and draw from the
// source no further than they reach.
TEST(RandomDigits, ManyAtATimeAreTheDigitsOneAtATime) {
    const std::vector<int> counts{0, 1, 7, 32, 31, 2, 16, 32, 0, 5, 30, 3};
    GeneratorRandomDigits many(9);
    GeneratorRandomDigits single(9);
    FakePlatform platform;
    platform.randomValues = {0.6, 0.0, 0.999, 0.25, 0.5};
    PlatformRandomDigits platformMany(platform);
    FakePlatform singlePlatform;
    singlePlatform.randomValues = platform.randomValues;
    PlatformRandomDigits platformSingle(singlePlatform);
    for (const int count : counts) {
        const std::uint64_t digits = many.nextDigits(count);
        const std::uint64_t platformDigits = platformMany.nextDigits(count);
        for (int i = 0; i < 32; ++i) {
            const auto digit = [i](std::uint64_t word) { return static_cast<int>(word >> (2 * i) & 3); };
            EXPECT_EQ(digit(digits), i < count ? static_cast<int>(single.nextDigits(1)) : 0) << count << " " << i;
            EXPECT_EQ(digit(platformDigits), i < count ? static_cast<int>(platformSingle.nextDigits(1)) : 0)
                << count << " " << i;
        }
        EXPECT_EQ(platform.randomDraws, singlePlatform.randomDraws) << count;
    }
}

} // namespace
} // namespace hushlattice::engine
