/*
 * Builds a font that falls back to Liberation Sans when the requested family is missing.
 */
#include "ui/Fonts.h"

#include <QStringList>

namespace hushlattice::ui {

QFont designFont(const QString& family, double points) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    return font;
}

} // namespace hushlattice::ui
