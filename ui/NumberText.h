#pragma once

#include <QString>
#include <cstdint>

namespace hushlattice::ui {

// A whole number with its digits grouped in threes by the user's group separator (1,234 in English, 1.234 in
// German), at least one digit: the form of every count and size that the windows show.
QString groupedNumber(std::int64_t value);

} // namespace hushlattice::ui
