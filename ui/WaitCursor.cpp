#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace hushlattice::ui {

void setBusyCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace hushlattice::ui
