/*
 * Shows an occasional wrapped note in a fixed window, pushing the listed controls down and growing
 * the window by however much the note outgrows its room.
 */
#include "ui/NoteLine.h"

#include <QLabel>
#include <algorithm>

namespace hushlattice::ui {

void showNoteLine(QLabel& label, const QString& text, int room, std::initializer_list<QWidget*> below) {
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setText(text);
    label.resize(label.width(), label.heightForWidth(label.width()));
    // A 40-pixel note with a room of 25 gives 15, which moves each control down and grows the
    // window by that much; a note that fits changes nothing.
    const int more = std::max(0, label.height() - room);
    if (more > 0) {
        for (QWidget* control : below)
            control->move(control->x(), control->y() + more);
        QWidget& window = *label.window();
        window.setFixedHeight(window.height() + more);
    }
    label.show();
}

} // namespace hushlattice::ui
