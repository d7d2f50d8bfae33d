#include "ui/LongTextBox.h"

#include "ui/WaitCursor.h"

namespace hushlattice::ui {

LongTextBox::LongTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void LongTextBox::insertFromMimeData(const QMimeData* source) {
    const WaitCursorUntilPainted busy;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace hushlattice::ui
