#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// The digits of a text's first gaps as they are, before their pairs are folded, two bits a gap: folding loses
// which gap of a pair changed and where a gap was added or lost, which a repair needs. At most limit gaps are kept
// (a quarter of a byte each); the rest are not.
class RawGaps {
public:
    explicit RawGaps(std::size_t limit) : limit_(limit) {}

    // Digits '0' to '3'; those past the limit are dropped.
    void append(std::string_view digits);
    std::size_t size() const { return size_; }
    bool full() const { return size_ >= limit_; }
    int operator[](std::size_t index) const {
        return static_cast<int>(words_[index / kPerWord] >> (2 * (index % kPerWord)) & 3);
    }
    // Takes back the gaps after the first count.
    void rollBack(std::size_t count);
    // Keeps none of them, nor any more.
    void release();

private:
    static constexpr std::size_t kPerWord = 32;

    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
    std::size_t limit_;
};

} // namespace hushlattice::engine
