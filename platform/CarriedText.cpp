/*
 * Qt-side forms of the text library's functions: each one converts the QString to UTF-16, calls
 * the function and converts the result back.
 */
#include "platform/CarriedText.h"

#include "text/CarriedText.h"

namespace hushlattice::platform {

QString uncarriedCharacters(const QString& message) {
    return QString::fromStdU16String(text::uncarriedCharacters(message.toStdU16String()));
}

QString carriedText(const QString& message) {
    return QString::fromStdU16String(text::carriedText(message.toStdU16String()));
}

} // namespace hushlattice::platform
