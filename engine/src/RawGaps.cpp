#include "engine/src/RawGaps.h"

#include <algorithm>

namespace hushlattice::engine {

void RawGaps::append(std::string_view digits) {
    const std::size_t taken = std::min(digits.size(), limit_ - std::min(limit_, size_));
    words_.resize((size_ + taken + kPerWord - 1) / kPerWord);
    for (std::size_t index = 0; index < taken; ++index, ++size_) {
        const auto digit = static_cast<std::uint64_t>(digits[index] - '0') & 3;
        words_[size_ / kPerWord] |= digit << (2 * (size_ % kPerWord));
    }
}

void RawGaps::rollBack(std::size_t count) {
    if (count >= size_)
        return;
    size_ = count;
    words_.resize((size_ + kPerWord - 1) / kPerWord);
    if (size_ % kPerWord != 0)
        words_.back() &= (std::uint64_t{1} << (2 * (size_ % kPerWord))) - 1;
}

void RawGaps::release() {
    words_ = {};
    size_ = 0;
    limit_ = 0;
}

} // namespace hushlattice::engine
