#include "ui/LongTextBox.h"

#include "ui/WaitCursor.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace hushlattice::ui {

LongTextBox::LongTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepShapes(position, added); });
    keepShapes(0, 0);
}

void LongTextBox::keepShapes(int position, int added) {
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

void LongTextBox::insertFromMimeData(const QMimeData* source) {
    const WaitCursorUntilPainted busy;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace hushlattice::ui
