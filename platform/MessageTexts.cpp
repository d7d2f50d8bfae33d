#include "platform/MessageTexts.h"

namespace hushlattice {

QString noMessageText() {
    return QStringLiteral("This piece of text does not appear to contain a hidden message.");
}

QString tooShortText() {
    return QStringLiteral("The text you have supplied is not long enough to conceal a hidden message.");
}

QString corruptionText() {
    return QStringLiteral("This message appears to be badly corrupt. This may be because the text has been altered "
                          "since the message was encoded, or the text may never have been intended to contain a "
                          "message in the first place.");
}

std::int64_t sharePercent(std::int32_t bits, std::int32_t room) {
    return static_cast<std::int64_t>(static_cast<double>(bits) / room * 100 + 0.999);
}

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace hushlattice
