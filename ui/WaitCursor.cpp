#include "ui/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace hushlattice::ui {

namespace {

// Clears the busy pointer when its event comes. The event is posted at the low priority of the windows' requests
// to paint, so it comes after every painting that was asked for before it. The application owns the object until
// then, so that one whose event never came goes with it.
class BusyCursorEnd : public QObject {
public:
    using QObject::QObject;

    static void post() {
        QCoreApplication::postEvent(new BusyCursorEnd(QCoreApplication::instance()), new QEvent(kType),
                                    Qt::LowEventPriority);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kType)
            return QObject::event(event);
        setBusyCursor(false);
        deleteLater();
        return true;
    }

private:
    static constexpr QEvent::Type kType = QEvent::User;
};

} // namespace

void setBusyCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

WaitCursorUntilPainted::~WaitCursorUntilPainted() {
    BusyCursorEnd::post();
}

} // namespace hushlattice::ui
