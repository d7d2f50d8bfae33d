#pragma once

#include <QPlainTextEdit>
#include <limits>

namespace hushlattice::ui {

// A multi-line text box with a typing limit. What the user types, pastes, drops or composes is cut to the room
// that is left, counting characters as the engine does (a line break is CR LF, two characters), and a paste, drop
// or composition that was cut says so with textLeftOut. Text that the program puts in with setPlainText is not cut.
class LimitedTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextBox(QWidget* parent);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

signals:
    // Part of what was pasted, dropped or composed was left out, having reached the limit.
    void textLeftOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The characters the user may still add in place of the selection.
    qsizetype room() const;
    // Text with LF line breaks, cut at the end to the room.
    QString fitted(const QString& lines) const;

    int maxLength_ = std::numeric_limits<int>::max();
};

} // namespace hushlattice::ui
