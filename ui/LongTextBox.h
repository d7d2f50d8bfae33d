#pragma once

#include <QPlainTextEdit>

namespace hushlattice::ui {

// A multi-line text box for texts of megabytes, which take seconds to lay out and paint: the busy pointer shows
// while it takes what the user pastes or drops, and until it has painted it.
class LongTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LongTextBox(QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace hushlattice::ui
