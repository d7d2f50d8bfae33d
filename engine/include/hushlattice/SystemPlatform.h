#pragma once

#include "hushlattice/Platform.h"

#include <random>

namespace hushlattice::engine {

// The standard-library platform: the program's title and major version from hushlattice/Version.h, the system clock
// in local time, English month names, no busy pointer, and a generator seeded from the clock when the platform is
// created.
class SystemPlatform : public Platform {
public:
    SystemPlatform();

    std::u16string applicationTitle() const override;
    int majorVersion() const override;
    DateValue now() const override;
    std::u16string longDate(const DateValue& value) const override;
    std::u16string shortTime(const DateValue& value) const override;
    void setBusy(bool busy) override;
    double random() override;

private:
    std::mt19937_64 generator_;
};

} // namespace hushlattice::engine
