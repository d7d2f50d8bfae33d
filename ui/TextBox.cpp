/*
 * Moves a QPlainTextEdit's text between the box's own separators and LF, and between LF and the
 * engine's CR LF breaks. Trimming hands back a slice of the same QString.
 */
#include "ui/TextBox.h"

#include "hushlattice/OuterSpaces.h"
#include "text/LineBreaks.h"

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
    // toRawText keeps characters such as no-break spaces as typed; only the two separators are
    // then turned into LF.
    return withLineFeeds(box.document()->toRawText());
}

QString selectedBoxText(const QPlainTextEdit& box) {
    return withLineFeeds(box.textCursor().selectedText());
}

QString withoutOuterSpaces(const QString& text) {
    // This views the QString's UTF-16 units without copying. The engine's trimmed view is then a
    // subrange of it, and its start offset and length become the mid() arguments: if two leading
    // units are dropped and three kept, mid(2, 3).
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const std::u16string_view trimmed = engine::withoutOuterSpaces(units);
    return text.mid(qsizetype(trimmed.data() - units.data()), qsizetype(trimmed.size()));
}

std::u16string engineText(const QPlainTextEdit& box) {
    // The box's separators become LF first, and only then does the engine's CR LF form get
    // applied.
    return text::withCrLfBreaks(boxText(box).toStdU16String());
}

void setEngineText(QPlainTextEdit& box, const std::u16string& text) {
    box.setPlainText(QString::fromStdU16String(text::withLfBreaks(text)));
}

} // namespace hushlattice::ui
