#pragma once

#include <QString>
#include <string>

class QPlainTextEdit;

namespace hushlattice::ui {

// A multi-line text box's text, character for character: line breaks as LF, and no-break spaces and other
// characters exactly as typed (QPlainTextEdit::toPlainText would turn a no-break space into a space).
QString boxText(const QPlainTextEdit& box);

// The selected text of the box in the same form; empty when nothing is selected.
QString selectedBoxText(const QPlainTextEdit& box);

// The text without its outer spaces, by the engine's rule (hushlattice/OuterSpaces.h); a text without outer
// spaces is shared, not copied.
QString withoutOuterSpaces(const QString& text);

// The box's text in the engine's form (CR LF line breaks), and an engine text put into the box.
std::u16string engineText(const QPlainTextEdit& box);
void setEngineText(QPlainTextEdit& box, const std::u16string& text);

} // namespace hushlattice::ui
