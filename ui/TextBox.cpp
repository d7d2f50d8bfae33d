#include "ui/TextBox.h"

#include "platform/LineBreaks.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace hushlattice::ui {

namespace {

// The document separates paragraphs by U+2029 and holds Shift+Enter breaks as U+2028.
QString withLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

QString boxText(const QPlainTextEdit& box) {
    return withLineFeeds(box.document()->toRawText());
}

QString selectedBoxText(const QPlainTextEdit& box) {
    return withLineFeeds(box.textCursor().selectedText());
}

std::u16string engineText(const QPlainTextEdit& box) {
    return platform::toEngineText(boxText(box));
}

void setEngineText(QPlainTextEdit& box, const std::u16string& text) {
    box.setPlainText(platform::fromEngineText(text));
}

} // namespace hushlattice::ui
