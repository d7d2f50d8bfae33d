#pragma once

#include <QColor>

namespace hushlattice::ui {

// The desktop's colours by their role, from the application's palette.
QColor windowBackground(); // the background of text boxes
QColor buttonFace();
QColor greyText(); // disabled text

} // namespace hushlattice::ui
