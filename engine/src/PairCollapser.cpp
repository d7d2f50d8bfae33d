#include "engine/src/PairCollapser.h"

#include <algorithm>

namespace hushlattice {

void PairCollapser::feed(std::string_view raw) {
    for (const char digit : raw) {
        if (waiting_ == 0) {
            waiting_ = digit;
            continue;
        }
        append(waiting_);
        if (digit == waiting_) {
            waiting_ = 0;
        } else {
            // The partner disagrees: it is not consumed, but starts the next pair.
            ++errors_;
            waiting_ = digit;
        }
    }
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
