#include "platform/CarriedText.h"

#include "text/CarriedText.h"

namespace hushlattice {

QString uncarriedCharacters(const HushLatticeText& engine, const QString& message) {
    return QString::fromStdU16String(text::uncarriedCharacters(engine, message.toStdU16String()));
}

QString carriedText(const HushLatticeText& engine, const QString& message) {
    return QString::fromStdU16String(text::carriedText(engine, message.toStdU16String()));
}

} // namespace hushlattice
