#pragma once

#include <QString>
#include <initializer_list>

class QLabel;
class QWidget;

namespace hushlattice::ui {

// A line that a fixed window shows only at times, such as what a repair set right: the label takes the text,
// wrapped to its width and as tall as the text needs, and where that is more than `room` pixels, every control in
// `below` moves down and the window grows by the difference, so that nothing is cut off or covered.
void showNoteLine(QLabel& label, const QString& text, int room, std::initializer_list<QWidget*> below);

} // namespace hushlattice::ui
