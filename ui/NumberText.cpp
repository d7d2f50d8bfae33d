#include "ui/NumberText.h"

#include <QLocale>

namespace hushlattice::ui {

QString groupedNumber(std::int64_t value) {
    // The default locale is the user's unless the program sets another; grouping is on unless a locale turns it off.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(value));
}

} // namespace hushlattice::ui
