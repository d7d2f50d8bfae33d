#include "platform/MessageTexts.h"

#include "hushlattice/OuterSpaces.h"
#include "text/MessageTexts.h"

namespace hushlattice::platform {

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
    // The trimmed part of the text's own units: a text without outer spaces is shared, not copied.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const std::u16string_view trimmed = engine::SpacesTrimmed(units);
    return text.mid(qsizetype(trimmed.data() - units.data()), qsizetype(trimmed.size()));
}

} // namespace hushlattice::platform
