#include "ui/Placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace hushlattice::ui {

namespace {

// The margins of a window's frame as its window reports them now, not as a frame geometry kept from an earlier
// reading.
QMargins frameMargins(const QWidget& window) {
    return plausibleFrame(window.size(), window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins());
}

// Runs a placement again when the window is first exposed, then goes.
class PlaceWhenExposed : public QObject {
public:
    PlaceWhenExposed(QWindow& window, std::function<void()> place) : QObject(&window), place_(std::move(place)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            place_();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> place_;
};

void placeNowAndWhenExposed(QWidget& window, const std::function<void()>& place) {
    place();
    if (QWindow* handle = window.windowHandle())
        new PlaceWhenExposed(*handle, place);
}

void placeOnOwner(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // The same window manager draws both frames: one not known, or not to be trusted, takes the other's.
    QMargins ownerMargins = frameMargins(*owner);
    QMargins margins = frameMargins(dialog);
    if (margins.isNull())
        margins = ownerMargins;
    if (ownerMargins.isNull())
        ownerMargins = margins;
    // Centred on an owner near an edge of the screen, the dialog would reach past it: it stays on the owner's
    // screen, whole.
    const QPoint centred = centredClientPosition(owner->geometry().marginsAdded(ownerMargins), dialog.size(), margins);
    dialog.setGeometry(
        QRect(keptInside(owner->screen()->availableGeometry(), centred, dialog.size(), margins), dialog.size()));
}

void placeOnScreen(QWidget& window) {
    // A window larger than the screen keeps its title bar on it.
    const QRect area = window.screen()->availableGeometry();
    const QMargins margins = frameMargins(window);
    window.setGeometry(QRect(
        keptInside(area, centredClientPosition(area, window.size(), margins), window.size(), margins), window.size()));
}

} // namespace

QPoint centredClientPosition(const QRect& area, const QSize& client, const QMargins& frame) {
    const QSize outer = client.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - outer.width()) / 2 + frame.left(),
                                   (area.height() - outer.height()) / 2 + frame.top());
}

QPoint keptInside(const QRect& area, const QPoint& clientTopLeft, const QSize& client, const QMargins& frame) {
    const QRect outer = QRect(clientTopLeft, client).marginsAdded(frame);
    // Past the far edge first, so that the near edge wins where the frame cannot lie whole in the area.
    const auto into = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    const QPoint moved(into(outer.left(), outer.width(), area.left(), area.width()),
                       into(outer.top(), outer.height(), area.top(), area.height()));
    return clientTopLeft + (moved - outer.topLeft());
}

QMargins plausibleFrame(const QSize& client, const QMargins& frame) {
    const bool plausible = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
                           frame.left() + frame.right() < client.width() &&
                           frame.top() + frame.bottom() < client.height();
    return plausible ? frame : QMargins();
}

void centreOnOwner(QWidget& dialog) {
    placeNowAndWhenExposed(dialog, [&dialog] { placeOnOwner(dialog); });
}

void centreOnScreen(QWidget& window) {
    placeNowAndWhenExposed(window, [&window] { placeOnScreen(window); });
}

} // namespace hushlattice::ui
