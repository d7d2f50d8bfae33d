#pragma once

#include "hushlattice/SystemPlatform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace hushlattice::engine {

// A platform that tests steer: a fixed clock, title and major version, a random source that repeats the values
// it is given, and a record of the busy pointer. Date texts come from the standard-library platform.
class FakePlatform : public SystemPlatform {
public:
    std::u16string title = u"HushLattice";
    int version = 1;
    DateValue clock{2004, 3, 12, 14, 5, 0};
    std::vector<double> randomValues{0.6};

    int busyShown = 0;
    int busyCleared = 0;
    bool busy = false;
    std::size_t randomDraws = 0;

    std::u16string applicationTitle() const override { return title; }
    int majorVersion() const override { return version; }
    DateValue now() const override { return clock; }

    void setBusy(bool on) override {
        busy = on;
        (on ? busyShown : busyCleared)++;
    }

    double random() override { return randomValues[randomDraws++ % randomValues.size()]; }
};

inline std::shared_ptr<FakePlatform> MakeFakePlatform() {
    return std::make_shared<FakePlatform>();
}

} // namespace hushlattice::engine
