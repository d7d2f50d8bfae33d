#include "platform/QtEnginePlatform.h"

#include "platform/AppIdentity.h"
#include "platform/LineBreaks.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace hushlattice {

namespace {

// The locale's short time format on a 24-hour clock: a locale that writes "2:05 PM" gives "14:05".
QString twentyFourHourFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('a'), Qt::CaseInsensitive))
        return format;
    static const QRegularExpression amPm(QStringLiteral("\\s*[aA][pP]?\\s*"));
    format.remove(amPm);
    format.replace(QLatin1Char('h'), QLatin1Char('H'));
    return format.trimmed();
}

} // namespace

QtEnginePlatform::QtEnginePlatform(BusyHandler busyHandler) : busyHandler_(std::move(busyHandler)) {}

std::u16string QtEnginePlatform::applicationTitle() const {
    return toEngineString(AppIdentity::title());
}

int QtEnginePlatform::majorVersion() const {
    return AppIdentity::majorVersion();
}

std::u16string QtEnginePlatform::longDate(const DateValue& value) const {
    return toEngineString(QLocale().toString(QDate(value.year, value.month, value.day), QLocale::LongFormat));
}

std::u16string QtEnginePlatform::shortTime(const DateValue& value) const {
    const QLocale locale;
    return toEngineString(locale.toString(QTime(value.hour, value.minute, value.second), twentyFourHourFormat(locale)));
}

void QtEnginePlatform::setBusy(bool busy) {
    if (busyHandler_)
        busyHandler_(busy);
}

} // namespace hushlattice
