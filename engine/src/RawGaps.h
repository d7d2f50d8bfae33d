#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hushlattice::engine {

// A gap as a repair weighs it: its digit, and what tells a gap that an edit added from one that was written.
struct RawGap {
    int digit;
    // It follows a sentence's end (. ! or ?, a closing quote or bracket after it may follow): where fmt joins two
    // lines, and where many typists put two spaces, one of two spaces is as likely added as one of one.
    bool afterSentence = false;
    // Five spaces or more, which no writer writes: a line joined to an indented one, indentation and all.
    bool wide = false;
};

// The digits of a text's first gaps as they are, before their pairs are folded, four bits a gap: folding loses
// which gap of a pair changed and where a gap was added or lost, which a repair needs. At most limit gaps are kept
// (half a byte each); the rest are not.
class RawGaps {
public:
    explicit RawGaps(std::size_t limit) : limit_(limit) {}

    // A gap past the limit is dropped.
    void append(const RawGap& gap);
    std::size_t size() const { return size_; }
    bool full() const { return size_ >= limit_; }
    int operator[](std::size_t index) const { return static_cast<int>(bits(index) & 3); }
    bool afterSentence(std::size_t index) const { return (bits(index) & kAfterSentence) != 0; }
    bool wide(std::size_t index) const { return (bits(index) & kWide) != 0; }
    // Takes back the gaps after the first count.
    void rollBack(std::size_t count);
    // Keeps none of them, nor any more.
    void release();

private:
    static constexpr std::size_t kPerWord = 16;
    static constexpr std::uint64_t kAfterSentence = 4;
    static constexpr std::uint64_t kWide = 8;

    std::uint64_t bits(std::size_t index) const { return words_[index / kPerWord] >> (4 * (index % kPerWord)) & 15; }

    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
    std::size_t limit_;
};

} // namespace hushlattice::engine
