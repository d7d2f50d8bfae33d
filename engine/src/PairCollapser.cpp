#include "engine/src/PairCollapser.h"

#include <algorithm>

namespace hushlattice::engine {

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
