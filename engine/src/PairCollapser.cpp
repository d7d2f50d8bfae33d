#include "engine/src/PairCollapser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace hushlattice::engine {

namespace {

// The first of the digits from at on that a word of eight does not show to be four agreeing pairs: a collapser that
// keeps no more digits passes over such words, which are nearly all of a long text's filler.
const char* PastAgreeingPairs(const char* at, const char* end) {
    // The first digit of each pair, in the word's lowest byte of every two, against its partner shifted onto it.
    constexpr std::uint64_t kFirstDigits =
        std::endian::native == std::endian::little ? 0x00FF00FF00FF00FF : 0xFF00FF00FF00FF00;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        const std::uint64_t partners = std::endian::native == std::endian::little ? word >> 8 : word << 8;
        if (((word ^ partners) & kFirstDigits) != 0)
            break;
    }
    return at;
}

} // namespace

void PairCollapser::feed(std::string_view raw) {
    // The kept digits grow as a string does, but never past their limit, which a doubling would overshoot.
    if (digits_.size() + raw.size() > digits_.capacity() && digits_.capacity() < limit_)
        digits_.reserve(std::min(limit_, std::max(2 * digits_.capacity(), digits_.size() + raw.size())));
    const char* at = raw.data();
    const char* const end = at + raw.size();
    if (waiting_ != 0 && at != end) {
        // The partner of the last piece's waiting digit comes first.
        if (*at == waiting_) {
            append(waiting_);
            ++at;
        } else {
            appendDisagreeing(waiting_);
        }
        waiting_ = 0;
    }
    // A pair at a time: one digit for two that agree; a partner that disagrees is not consumed, but starts the
    // next pair.
    while (end - at >= 2) {
        if (!keeping()) {
            at = PastAgreeingPairs(at, end);
            if (end - at < 2)
                break;
        }
        if (at[1] == at[0]) {
            append(at[0]);
            at += 2;
        } else {
            appendDisagreeing(at[0]);
            ++at;
        }
    }
    if (at != end)
        waiting_ = *at;
}

void PairCollapser::finish() {
    if (waiting_ != 0)
        append(waiting_);
    waiting_ = 0;
}

std::int32_t PairCollapser::errorCount() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(errors_, std::numeric_limits<std::int32_t>::max()));
}

} // namespace hushlattice::engine
