#pragma once

#include "hushlattice/SystemPlatform.h"

#include <cstdint>
#include <string>

namespace hushlattice::cli {

// The engine's platform for the tool: dates and numbers in the user's locale through the C library. The locale is
// loaded only when the environment names one other than C or POSIX for dates or numbers (LC_ALL, else LC_TIME or
// LC_NUMERIC, else LANG), since loading it costs the tool's start; without one, dates and numbers are English
// (Sunday, 13 December 2026; 2,340).
class LocalePlatform : public engine::SystemPlatform {
public:
    LocalePlatform();

    std::u16string longDate(const engine::DateValue& value) const override;
    std::u16string shortTime(const engine::DateValue& value) const override;

    // A whole number with the locale's thousands separator.
    std::string number(std::int64_t value) const;

private:
    bool localizedDates_;
    bool localizedNumbers_;
};

} // namespace hushlattice::cli
