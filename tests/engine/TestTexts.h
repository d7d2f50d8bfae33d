#pragma once

#include "hushlattice/MessageCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine::testing {

// The stream of the message Hi written by HushLattice 1 at 14:05 on 12 March 2004: the message block, then the
// information block.
constexpr std::string_view kHiMessageBlock = "0"
                                             "120012"
                                             "000"
                                             "2";
constexpr std::string_view kHiInfoBlock = "1"
                                          "030"
                                          "30"
                                          "010"
                                          "330"
                                          "210"
                                          "10"
                                          "2";
constexpr std::string_view kHiStream = "0"
                                       "120012"
                                       "000"
                                       "2"
                                       "1"
                                       "030"
                                       "30"
                                       "010"
                                       "330"
                                       "210"
                                       "10"
                                       "2";

// Two lines: one space between words, two spaces after the last word of line 1 and before the first of line 2.
inline const std::u16string kFoxText =
    u"A fox ran off and hid in barns.  \r\n  Then all the hens came out to eat some grain.";

// UTF-8 of a UTF-16 text whose surrogates come in pairs.
std::string Utf8(std::u16string_view text);

// Digit strings as the gap channel carries them.
std::string Doubled(std::string_view stream);
std::string WithCheck(std::string digits);
std::string Base4(int value, int width);
// The character code of a text made of spaces and letters only.
std::string LetterDigits(std::u16string_view text);

// A cover text as the reader sees it: lines end at CR LF, and a gap is a run of spaces with another character on
// both sides in its line. Written without the engine, so the tests measure its texts independently.
struct Gap {
    std::size_t position; // 0-based, in the whole text
    std::size_t width;
};
std::vector<Gap> Gaps(std::u16string_view text);
std::vector<std::size_t> GapWidths(std::u16string_view text);
// The room in bits: 2 per gap, less 2 for each line whose first gap follows a one-character first word.
int RoomInBits(std::u16string_view text);
// The text with every gap replaced by one marker character: what a rewrite of the gaps must leave alone.
std::u16string Skeleton(std::u16string_view text);
std::u16string WithGapWidth(std::u16string text, std::size_t gapIndex, std::size_t width);

// Marks of disagreeing pairs as a digit string of the given length: 1 where a stream digit came from one.
std::string Marks(const std::vector<bool>& disagreeing, std::size_t length);

// The text with its edges trimmed, as the text object keeps it.
std::u16string Trimmed(std::u16string text);

// Names the cases of a parameterised test by their row in its table.
struct RowName {
    template <class ParamInfo> std::string operator()(const ParamInfo& info) const {
        return "Row" + std::to_string(info.index);
    }
};

// One line of two-letter words with the given number of single-space gaps.
std::u16string CoverWithGaps(int gaps);
// One line of two-letter words whose gaps carry the digits given ('0' to '3'), one a gap.
std::u16string WithGapDigits(std::string_view digits);
// The digit of each gap of a text as written, in order: its width less one.
std::string GapDigits(std::u16string_view text);

// Keeps the held units apart and hands them back a few at a time, as a store that keeps them on disk does.
template <class Unit> class HeldApart final : public HeldUnits<Unit> {
public:
    void append(std::basic_string_view<Unit> units) override { units_.append(units); }
    bool empty() const override { return units_.empty(); }
    void takeAll(const typename HeldUnits<Unit>::Take& take) override {
        for (std::size_t at = 0; at < units_.size(); at += 5)
            take(std::basic_string_view<Unit>(units_).substr(at, 5));
        units_.clear();
    }

private:
    std::basic_string<Unit> units_;
};

} // namespace hushlattice::engine::testing
