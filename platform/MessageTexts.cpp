#include "platform/MessageTexts.h"

#include "text/MessageTexts.h"

namespace hushlattice {

QString noMessageText() {
    return QString::fromStdU16String(text::noMessageText());
}

QString tooShortText() {
    return QString::fromStdU16String(text::tooShortText());
}

QString corruptionText() {
    return QString::fromStdU16String(text::corruptionText());
}

std::int64_t sharePercent(std::int32_t bits, std::int32_t room) {
    return text::sharePercent(bits, room);
}

QString trimSpaces(const QString& text) {
    return QString::fromStdU16String(text::trimSpaces(text.toStdU16String()));
}

} // namespace hushlattice
