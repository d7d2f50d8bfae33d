/*
 * Writes an integer with the locale's group separator before every third digit from the right, and
 * puts the minus sign in front.
 */
#include "NumberFormat.h"

#include <QLocale>

namespace hushlattice {

QString groupedNumber(qint64 value) {
    const QString digits = QString::number(value < 0 ? -value : value);
    const QString separator = QLocale().groupSeparator();
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For the 7 digits of 1234567, separators go before digits 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

} // namespace hushlattice
