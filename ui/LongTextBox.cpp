#include "ui/LongTextBox.h"

#include "ui/WaitCursor.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace hushlattice::ui {

namespace {

// The characters from which a paragraph keeps what it shaped: shaping a shorter one for a painting takes a few
// milliseconds at most, and keeping the shapes of many short lines would cost more than shaping the few shown.
constexpr int kLongParagraph = 10000;

} // namespace

LongTextBox::LongTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepShapes(position, added); });
}

void LongTextBox::keepShapes(int position, int added) {
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() >= kLongParagraph)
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
