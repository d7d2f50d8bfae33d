#pragma once

#include "engine/src/Workings.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace hushlattice::engine {

// Folds raw gap digits, fed in pieces, into stream digits: agreeing pairs give one digit each; a disagreeing pair
// gives its first digit, counts one error, and its second digit starts the next pair; a last digit without a
// partner is taken as it is. Errors are counted over every digit; the stream digits are kept up to a limit, so
// that a long text's filler need not be held, each with a bit that tells whether its pair disagreed.
class PairCollapser {
public:
    explicit PairCollapser(std::size_t keptDigits = std::numeric_limits<std::size_t>::max()) : limit_(keptDigits) {
        // With a limit, the marks get their room at once: pages that no mark reaches take no memory, and the marks
        // are never copied to grow.
        if (keptDigits != std::numeric_limits<std::size_t>::max())
            disagreeing_.reserve(keptDigits);
    }

    void feed(std::string_view raw);
    void finish();

    // What the collapser has taken in so far, to go back to when the digits after it are taken back.
    struct Mark {
        std::size_t digits = 0;
        std::size_t disagreeing = 0;
        std::int64_t errors = 0;
        char waiting = 0;
    };
    Mark mark() const { return {digits_.size(), disagreeing_.size(), errors_, waiting_}; }
    void rollBack(const Mark& mark) {
        digits_.resize(mark.digits);
        disagreeing_.resize(mark.disagreeing);
        errors_ = mark.errors;
        waiting_ = mark.waiting;
    }

    const std::string& digits() const { return digits_; }
    // True at the index of each kept digit that came from a disagreeing pair; it ends after the last such digit.
    const std::vector<bool>& disagreeing() const { return disagreeing_; }
    // Keeps no further stream digits, once those kept are known to be enough; errors are still counted.
    void keepNoMore() { limit_ = digits_.size(); }
    bool keeping() const { return digits_.size() < limit_; }
    std::int32_t errorCount() const;

private:
    void append(char digit) {
        if (digits_.size() < limit_)
            digits_ += digit;
    }
    // A disagreeing pair's first digit. Its mark goes in only there: most pairs agree.
    void appendDisagreeing(char digit) {
        ++errors_;
        if (digits_.size() < limit_) {
            disagreeing_.resize(digits_.size());
            disagreeing_.push_back(true);
            digits_ += digit;
        }
    }

    std::size_t limit_;
    std::string digits_;
    std::vector<bool> disagreeing_;
    std::int64_t errors_ = 0;
    char waiting_ = 0; // the first digit of a pair whose partner has not come yet
};

} // namespace hushlattice::engine
