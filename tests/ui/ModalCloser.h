#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace hushlattice::ui {

// Closes whatever modal window is open each time its interval runs out, so that no test waits on a window that
// nobody closes. rescues() tells how often it had to.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++rescues_;
                modal->close();
            }
        });
    }

    void start(int milliseconds) { timer_.start(milliseconds); }
    // A full interval again from now.
    void restart() { timer_.start(); }
    void stop() {
        timer_.stop();
        rescues_ = 0;
    }
    int rescues() const { return rescues_; }

private:
    QTimer timer_;
    int rescues_ = 0;
};

} // namespace hushlattice::ui
