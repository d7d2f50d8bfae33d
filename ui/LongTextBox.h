#pragma once

#include <QPlainTextEdit>

namespace hushlattice::ui {

// A multi-line text box for texts of megabytes, which take seconds to lay out and paint: the busy pointer shows
// while it takes what the user pastes or drops, and until it has painted it. A long paragraph keeps what it shaped
// for painting: one of megabytes would otherwise be shaped again at each painting, as at every blink of the
// caret, each time for a second.
class LongTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LongTextBox(QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Has the long paragraphs among those that a change of the text touched keep what they shape.
    void keepShapes(int position, int added);
};

} // namespace hushlattice::ui
