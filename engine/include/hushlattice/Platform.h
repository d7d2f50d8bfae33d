#pragma once

#include "hushlattice/DateValue.h"

#include <memory>
#include <string>

namespace hushlattice::engine {

// Everything the engine needs from the world outside the standard library. The program supplies a Qt-backed
// implementation; tests supply one with a fixed clock, title and random source.
class Platform {
public:
    virtual ~Platform() = default;

    // The application's title and major version, as recorded in the information block.
    virtual std::u16string applicationTitle() const = 0;
    virtual int majorVersion() const = 0;

    // The current local date and time.
    virtual DateValue now() const = 0;

    // The user's long form of a date (12 March 2004) and a 24-hour time of day (14:05).
    virtual std::u16string longDate(const DateValue& value) const = 0;
    virtual std::u16string shortTime(const DateValue& value) const = 0;

    // Shows or clears the busy pointer while the engine reads or rewrites a text.
    virtual void setBusy(bool busy) = 0;

    // A uniform random number in [0, 1).
    virtual double random() = 0;
};

// Shows the busy pointer for as long as it lives, so every way out of a long operation clears it.
class BusyPointer {
public:
    explicit BusyPointer(Platform& platform) : platform_(platform) { platform_.setBusy(true); }
    ~BusyPointer() { platform_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Platform& platform_;
};

} // namespace hushlattice::engine
