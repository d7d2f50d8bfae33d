#pragma once

#include <QRect>

namespace hushlattice::ui {

// Window coordinates are designed in twips, 1440 to the inch of the screen's logical resolution: 15 twips a
// pixel at 96 dpi. These convert to and from pixels, each coordinate rounded to the nearest pixel.
double twipsPerPixelX();
double twipsPerPixelY();

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

// A rectangle of twips (left, top, width, height) in pixels.
QRect twipsToPixels(const QRectF& twips);

} // namespace hushlattice::ui
