#include "text/Utf8Check.h"

#include <gtest/gtest.h>
#include <string>

namespace hushlattice::text {
namespace {

using Fault = Utf8Check::Fault;

struct CheckCase {
    const char* name;
    std::string bytes;
    Fault fault;
    std::int64_t offset; // 0 when all is well
};

class Utf8Checks : public ::testing::TestWithParam<CheckCase> {};

// Whole, and split into two blocks at every byte: a sequence runs on from one block into the next, and the fault
// and its offset are the same however the text comes.
TEST_P(Utf8Checks, FindTheFirstFaultAndItsOffsetAtEverySplit) {
    const CheckCase& c = GetParam();
    const Utf8Check whole = checkUtf8(c.bytes);
    EXPECT_EQ(whole.fault, c.fault);
    EXPECT_EQ(whole.offset, c.offset);
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
        Utf8Checker checker;
        Utf8Check check = checker.check(std::string_view(c.bytes).substr(0, split));
        if (check.ok())
            check = checker.check(std::string_view(c.bytes).substr(split));
        if (check.ok())
            check = checker.finish();
        EXPECT_EQ(check.fault, c.fault) << "split at " << split;
        EXPECT_EQ(check.offset, c.offset) << "split at " << split;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Checks,
    ::testing::Values(CheckCase{"Empty", "", Fault::None, 0},
                      CheckCase{"Ascii", "Meet at the harbour at 7", Fault::None, 0},
                      CheckCase{"LongAscii", std::string(40, 'a') + "\xCE\xBA" + std::string(20, 'b'), Fault::None, 0},
                      CheckCase{"GreekAndEmoji", "\xCE\x9A\xCE\xB1 \xF0\x9F\x8C\x85 \xE2\x80\x94", Fault::None, 0},
                      CheckCase{"ByteOrderMark", "\xEF\xBB\xBFtext", Fault::None, 0},
                      CheckCase{"Highest", "a\xF4\x8F\xBF\xBF", Fault::None, 0},
                      CheckCase{"LoneContinuation", "abc\x80", Fault::BadSequence, 3},
                      CheckCase{"OverlongTwoBytes", "ab\xC0\xAF", Fault::BadSequence, 2},
                      CheckCase{"OverlongThreeBytes", "\xE0\x80\xAF", Fault::BadSequence, 0},
                      CheckCase{"OverlongFourBytes", "x\xF0\x8F\xBF\xBF", Fault::BadSequence, 1},
                      CheckCase{"Surrogate", "xy\xED\xA0\x80", Fault::BadSequence, 2},
                      CheckCase{"AboveU10FFFF", "\xF4\x90\x80\x80", Fault::BadSequence, 0},
                      CheckCase{"NotALead", "\xF5\x80\x80\x80", Fault::BadSequence, 0},
                      CheckCase{"CutShort", "ab\xE2\x80 cd", Fault::BadSequence, 2},
                      CheckCase{"CutOffAtTheEnd", std::string(40, 'a') + "\xF0\x9F\x8C", Fault::BadSequence, 40},
                      CheckCase{"FarIntoAscii", std::string(100, 'a') + "\xFF", Fault::BadSequence, 100},
                      CheckCase{"Latin1", "caf\xE9 au lait", Fault::BadSequence, 3},
                      CheckCase{"NulByte", std::string("one\0two", 7), Fault::NulByte, 3}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A NUL byte is found before bad UTF-8 in the same block, as the tool reads a file a block at a time; bad UTF-8
// in an earlier block comes first.
TEST(Utf8CheckBlocks, FindANulByteFirstWithinItsBlock) {
    const std::string text = std::string("ab\xFF") + "cdefg" + std::string(1, '\0') + "h";
    EXPECT_EQ(checkUtf8(text).fault, Fault::NulByte);
    EXPECT_EQ(checkUtf8(text).offset, 8);
    EXPECT_EQ(checkUtf8(text, 4).fault, Fault::BadSequence);
    EXPECT_EQ(checkUtf8(text, 4).offset, 2);
    EXPECT_EQ(checkUtf8(text, 100).fault, Fault::NulByte);
}

// A sequence that a block cuts off is still open, so that a reader can carry it into the next block.
TEST(Utf8CheckBlocks, CountTheBytesOfASequenceStillOpen) {
    Utf8Checker checker;
    EXPECT_TRUE(checker.check("ab\xF0\x9F").ok());
    EXPECT_EQ(checker.openBytes(), 2);
    EXPECT_EQ(checker.finish().offset, 2);
    EXPECT_TRUE(checker.check("\x8C\x85").ok());
    EXPECT_EQ(checker.openBytes(), 0);
    EXPECT_TRUE(checker.finish().ok());
    // Offsets go on counting from the first byte ever checked.
    const Utf8Check nul = checker.check(std::string("x\0", 2));
    EXPECT_EQ(nul.fault, Fault::NulByte);
    EXPECT_EQ(nul.offset, 7);
}

} // namespace
} // namespace hushlattice::text
