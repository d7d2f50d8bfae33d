#include "ui/LimitedTextBox.h"

#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QMimeData>

namespace hushlattice::ui {

namespace {

// The length of a text with LF line breaks in the engine's form, where each line break is CR LF.
qsizetype engineLength(const QString& text) {
    return text.size() + text.count(QLatin1Char('\n'));
}

// What a key inserts into the box, if anything: Enter starts a new line, a printable key inserts its text.
QString typedText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    return {};
}

// The text with LF line breaks.
QString withLineFeeds(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        lines.replace(lineBreak, QLatin1Char('\n'));
    return lines;
}

} // namespace

LimitedTextBox::LimitedTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

qsizetype LimitedTextBox::room() const {
    return maxLength_ - (engineLength(boxText(*this)) - engineLength(selectedBoxText(*this)));
}

QString LimitedTextBox::fitted(const QString& lines) const {
    qsizetype left = room();
    qsizetype kept = 0;
    for (; kept < lines.size(); ++kept) {
        left -= lines.at(kept) == QLatin1Char('\n') ? 2 : 1;
        if (left < 0)
            break;
    }
    // Never keep half of a surrogate pair.
    if (kept > 0 && kept < lines.size() && lines.at(kept - 1).isHighSurrogate())
        --kept;
    return lines.left(kept);
}

void LimitedTextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedText(*event);
    if (!isReadOnly() && !typed.isEmpty() && engineLength(typed) > room()) {
        event->accept(); // the box is full: the key does nothing
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString lines = withLineFeeds(event->commitString());
    const QString kept = fitted(lines);
    if (!lines.isEmpty())
        event->setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
    if (kept.size() < lines.size())
        emit textLeftOut();
}

void LimitedTextBox::insertFromMimeData(const QMimeData* source) {
    const QString lines = withLineFeeds(source->text());
    const QString kept = fitted(lines);
    QMimeData cut;
    cut.setText(kept);
    QPlainTextEdit::insertFromMimeData(&cut);
    if (kept.size() < lines.size())
        emit textLeftOut();
}

} // namespace hushlattice::ui
