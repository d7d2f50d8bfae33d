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

    // The next count digits, 0 to 32, in one word: two bits a digit, the first lowest, and 0 above them. They are
    // the digits that count calls for one digit each would give, drawn from the source as those would draw them.
    std::uint64_t nextDigits(int count) {
        std::uint64_t digits = 0;
        for (int taken = 0; taken < count;) {
            if (count_ == 0) {
                const Batch batch = draw();
                bits_ = batch.digits;
                count_ = batch.count;
            }
            const int now = std::min(count - taken, count_);
            digits |= (now == 32 ? bits_ : bits_ & ((std::uint64_t{1} << (2 * now)) - 1)) << (2 * taken);
            bits_ = now == 32 ? 0 : bits_ >> (2 * now);
            count_ -= now;
            taken += now;
        }
        return digits;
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
