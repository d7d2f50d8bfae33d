#include "platform/QtEnginePlatform.h"

#include "platform/AppIdentity.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace hushlattice::platform {

namespace {

// Hours and minutes on a 24-hour clock in the locale's own form: its hour field made 24-hour, whatever stands between
// hours and minutes (":", ".", " 'h' "), and its minute field. What else the locale's short format holds (seconds in
// the C locale, AM and PM, a time of day) is left out.
QString hoursAndMinutesFormat(const QLocale& locale) {
    static const QRegularExpression hourToMinute(QStringLiteral("([hH]+)(.*?)(m+)"));
    const QRegularExpressionMatch match = hourToMinute.match(locale.timeFormat(QLocale::ShortFormat));
    if (!match.hasMatch())
        return QStringLiteral("HH:mm");
    return match.captured(1).toUpper() + match.captured(2) + match.captured(3);
}

} // namespace

QtEnginePlatform::QtEnginePlatform(BusyHandler busyHandler) : busyHandler_(std::move(busyHandler)) {}

std::u16string QtEnginePlatform::applicationTitle() const {
    return AppIdentity::title().toStdU16String();
}

int QtEnginePlatform::majorVersion() const {
    return AppIdentity::majorVersion();
}

std::u16string QtEnginePlatform::longDate(const engine::DateValue& value) const {
    return QLocale().toString(QDate(value.year, value.month, value.day), QLocale::LongFormat).toStdU16String();
}

std::u16string QtEnginePlatform::shortTime(const engine::DateValue& value) const {
    const QLocale locale;
    return locale.toString(QTime(value.hour, value.minute), hoursAndMinutesFormat(locale)).toStdU16String();
}

void QtEnginePlatform::setBusy(bool busy) {
    if (busyHandler_)
        busyHandler_(busy);
}

} // namespace hushlattice::platform
