#pragma once

#include <QString>

namespace hushlattice {

// A whole number in decimal digits, grouped in threes from the right by the group separator of the user's locale
// (QLocale's default): 1134 reads "1,134" in an English locale and "1.134" in a German one. Zero reads "0".
QString groupedNumber(qint64 value);

} // namespace hushlattice
