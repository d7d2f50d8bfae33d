/*
 * Converts between twips and pixels for each axis on its own, using the primary screen's logical
 * dots per inch, which is read again on every call.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace hushlattice::ui {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* screen() {
    return QGuiApplication::primaryScreen();
}

} // namespace

double twipsPerPixelX() {
    // At 120 dpi, 1440 / 120 = 12 twips per pixel.
    return kTwipsPerInch / screen()->logicalDotsPerInchX();
}

double twipsPerPixelY() {
    return kTwipsPerInch / screen()->logicalDotsPerInchY();
}

int twipsToPixelsX(double twips) {
    return qRound(twips / twipsPerPixelX());
}

int twipsToPixelsY(double twips) {
    return qRound(twips / twipsPerPixelY());
}

double pixelsToTwipsX(int pixels) {
    return pixels * twipsPerPixelX();
}

double pixelsToTwipsY(int pixels) {
    return pixels * twipsPerPixelY();
}

QRect twipsToPixels(const QRectF& twips) {
    // Width and height are rounded by themselves, not taken from a rounded right or bottom edge,
    // so left plus width can differ by a pixel from the rounded right edge.
    return {twipsToPixelsX(twips.left()), twipsToPixelsY(twips.top()), twipsToPixelsX(twips.width()),
            twipsToPixelsY(twips.height())};
}

} // namespace hushlattice::ui
