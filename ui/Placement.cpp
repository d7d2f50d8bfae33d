#include "ui/Placement.h"

#include <QWidget>
#include <QWindow>

namespace hushlattice {

QPoint centredClientPosition(const QRect& ownerFrame, const QSize& client, const QMargins& frame) {
    const QSize outer = client.grownBy(frame);
    return ownerFrame.topLeft() + QPoint((ownerFrame.width() - outer.width()) / 2 + frame.left(),
                                         (ownerFrame.height() - outer.height()) / 2 + frame.top());
}

void centreOnOwner(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    QMargins frame = dialog.windowHandle() ? dialog.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    dialog.setGeometry(QRect(centredClientPosition(owner->frameGeometry(), dialog.size(), frame), dialog.size()));
}

} // namespace hushlattice
