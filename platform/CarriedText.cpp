#include "platform/CarriedText.h"

#include "text/CarriedText.h"

namespace hushlattice::platform {

QString uncarriedCharacters(const engine::HushLatticeText& engine, const QString& message) {
    return QString::fromStdU16String(text::uncarriedCharacters(engine, message.toStdU16String()));
}

QString carriedText(const engine::HushLatticeText& engine, const QString& message) {
    return QString::fromStdU16String(text::carriedText(engine, message.toStdU16String()));
}

} // namespace hushlattice::platform
