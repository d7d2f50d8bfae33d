#pragma once

#include "hushlattice/Platform.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace hushlattice::engine {

// The random digits 0 to 3 that fill the gaps after a message's stream, drawn from a source in batches.
class RandomDigits {
public:
    virtual ~RandomDigits() = default;

    int next() {
        if (count_ == 0) {
            const Batch batch = draw();
            bits_ = batch.digits;
            count_ = batch.count;
        }
        --count_;
        const int digit = static_cast<int>(bits_ & 3);
        bits_ >>= 2;
        return digit;
    }

protected:
    struct Batch {
        std::uint64_t digits; // two bits a digit, the next digit lowest
        int count;            // 1 to 32
    };

private:
    virtual Batch draw() = 0;

    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// One digit for each uniform number of the platform, as the windows have always drawn them: a test's fixed
// sequence of numbers then pins every digit written.
class PlatformRandomDigits final : public RandomDigits {
public:
    explicit PlatformRandomDigits(Platform& platform) : platform_(platform) {}

private:
    Batch draw() override {
        constexpr int kWidestDigit = 3;
        return {static_cast<std::uint64_t>(std::min(static_cast<int>(platform_.random() * 4), kWidestDigit)), 1};
    }

    Platform& platform_;
};

// Thirty-two digits from each 64-bit number of a generator seeded once, for texts of any size.
class GeneratorRandomDigits final : public RandomDigits {
public:
    explicit GeneratorRandomDigits(std::uint64_t seed) : generator_(seed) {}

private:
    Batch draw() override { return {generator_(), 32}; }

    std::mt19937_64 generator_;
};

} // namespace hushlattice::engine
