#include "ui/Placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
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
    dialog.setGeometry(QRect(
        centredClientPosition(owner->geometry().marginsAdded(ownerMargins), dialog.size(), margins), dialog.size()));
}

void placeOnScreen(QWidget& window) {
    window.setGeometry(
        QRect(centredClientPosition(window.screen()->availableGeometry(), window.size(), frameMargins(window)),
              window.size()));
}

} // namespace

QPoint centredClientPosition(const QRect& area, const QSize& client, const QMargins& frame) {
    const QSize outer = client.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - outer.width()) / 2 + frame.left(),
                                   (area.height() - outer.height()) / 2 + frame.top());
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
