/*
 * Looks up each colour role in the application's current palette on every call, so a palette
 * change shows at the next call.
 */
#include "ui/SystemColours.h"

#include <QApplication>
#include <QPalette>

namespace hushlattice::ui {

QColor windowBackground() {
    return QApplication::palette().color(QPalette::Base);
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

QColor greyText() {
    // Text from the Disabled colour group, not the active one.
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace hushlattice::ui
