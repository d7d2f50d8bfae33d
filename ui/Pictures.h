#pragma once

#include <QIcon>
#include <QImage>

namespace hushlattice::ui {

// The program's icon, drawn from resources/hushlattice.svg.
QIcon programIcon();

// The main window's background: a 50 x 50 beige paper grain that tiles without seams, mean colour
// RGB(219, 206, 172). The same image every run.
QImage backgroundTexture();

// The help window's icon: a blue question mark in a white speech balloon, drawn at each size it is shown in.
QIcon helpIcon();

} // namespace hushlattice::ui
