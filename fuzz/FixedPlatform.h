#pragma once

#include "hushlattice/Platform.h"

#include <cstdlib>
#include <string>

namespace hushlattice::fuzz {

// A platform that answers the same for every input, so a finding replays exactly: a fixed title, version and
// clock, and a repeating random sequence. It aborts when the busy pointer is set twice or cleared twice in a row.
class FixedPlatform : public engine::Platform {
public:
    FixedPlatform(std::u16string title, engine::DateValue clock) : title_(std::move(title)), clock_(clock) {}

    std::u16string applicationTitle() const override { return title_; }
    int majorVersion() const override { return 1; }
    engine::DateValue now() const override { return clock_; }
    std::u16string longDate(const engine::DateValue& value) const override {
        return Decimal(value.day) + u'.' + Decimal(value.month) + u'.' + Decimal(value.year);
    }
    std::u16string shortTime(const engine::DateValue& value) const override {
        return Decimal(value.hour) + u':' + Decimal(value.minute);
    }
    void setBusy(bool busy) override {
        if (busy == busy_)
            std::abort();
        busy_ = busy;
    }
    double random() override {
        step_ = (step_ + 1) % 7;
        return step_ / 7.0;
    }

    bool busy() const { return busy_; }

private:
    static std::u16string Decimal(int number) {
        const std::string digits = std::to_string(number);
        return std::u16string(digits.begin(), digits.end());
    }

    std::u16string title_;
    engine::DateValue clock_;
    bool busy_ = false;
    int step_ = 0;
};

} // namespace hushlattice::fuzz
