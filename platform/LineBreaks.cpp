/*
 * Carries the text library's line-break conversions across the Qt edge, converting QString to
 * UTF-16 and back.
 */
#include "platform/LineBreaks.h"

#include "text/LineBreaks.h"

namespace hushlattice::platform {

std::u16string toEngineText(const QString& text) {
    return text::toEngineText(text.toStdU16String());
}

QString fromEngineText(const std::u16string& text) {
    return fromEngineString(text::fromEngineText(text));
}

} // namespace hushlattice::platform
