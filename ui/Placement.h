#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace hushlattice {

// Where a window whose client area is `client` and whose frame adds `frame` goes so that its frame is centred on
// `ownerFrame`: the top-left corner of its client area.
QPoint centredClientPosition(const QRect& ownerFrame, const QSize& client, const QMargins& frame);

// Centres a dialog's frame on its owner's frame. Before the dialog is first shown its frame is not known yet; the
// owner's frame stands in for it, as the same window manager draws both.
void centreOnOwner(QWidget& dialog);

} // namespace hushlattice
