#include "engine/src/PairCollapser.h"

#include <algorithm>

namespace hushlattice {

void PairCollapser::feed(std::string_view raw) {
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

} // namespace hushlattice
