#pragma once

#include <QFont>
#include <QString>

namespace hushlattice::ui {

// The font of a family at a size in points. Where the family is not installed, a family with the same metrics
// takes its place (Liberation Sans for Arial and for MS Sans Serif).
QFont designFont(const QString& family, double points);

} // namespace hushlattice::ui
