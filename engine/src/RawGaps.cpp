/*
 * Packs each raw gap into four bits of a 64-bit word, sixteen a word: two digit bits, then the
 * after-sentence and wide flags.
 */
#include "engine/src/RawGaps.h"

namespace hushlattice::engine {

void RawGaps::append(const RawGap& gap) {
    if (full())
        return;
    if (size_ % kPerWord == 0)
        words_.push_back(0);
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(gap.digit) & 3) | (gap.afterSentence ? kAfterSentence : 0) | (gap.wide ? kWide : 0);
    words_.back() |= bits << (4 * (size_ % kPerWord));
    ++size_;
}

void RawGaps::rollBack(std::size_t count) {
    if (count >= size_)
        return;
    size_ = count;
    words_.resize((size_ + kPerWord - 1) / kPerWord);
    if (size_ % kPerWord != 0)
        words_.back() &= (std::uint64_t{1} << (4 * (size_ % kPerWord))) - 1;
}

void RawGaps::release() {
    words_ = {};
    size_ = 0;
    limit_ = 0;
}

} // namespace hushlattice::engine
