#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace hushlattice::ui {

// Where a window whose client area is `client` and whose frame adds `frame` goes so that its frame is centred on
// `area`: the top-left corner of its client area.
QPoint centredClientPosition(const QRect& area, const QSize& client, const QMargins& frame);

// Where a window whose client area is `client` at `clientTopLeft` and whose frame adds `frame` goes so that its frame
// lies inside `area`, moved no further than it takes: the top-left corner of its client area. A frame larger than
// the area keeps its top and left edge, the title bar and the window's menu, inside it.
QPoint keptInside(const QRect& area, const QPoint& clientTopLeft, const QSize& client, const QMargins& frame);

// The margins read for the frame of a window whose client area is `client`, or none where they cannot be a frame's:
// a reading taken while the window manager is still building the frame gives margins that eat into the window.
QMargins plausibleFrame(const QSize& client, const QMargins& frame);

// Centres a dialog's frame on its owner's frame, kept inside the owner's screen's available area, when it is shown, and
// once more when it is first exposed: before then its own frame is not known, and the owner's frame stands in for it,
// as the same window manager draws both; the dialog's stands in for an owner's frame that was read while the window
// manager was still building it.
void centreOnOwner(QWidget& dialog);

// Centres a window's frame on its screen's available area, its title bar kept on it, when it is shown, and once more
// when it is first exposed, by when the window manager has drawn its frame.
void centreOnScreen(QWidget& window);

} // namespace hushlattice::ui
