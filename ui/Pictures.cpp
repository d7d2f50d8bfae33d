#include "ui/Pictures.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>
#include <numbers>

namespace hushlattice::ui {

namespace {

constexpr int kTextureSize = 50;
constexpr std::array<double, 3> kTextureMean = {219, 206, 172};

// A fixed pseudo-random value in [-1, 1] for a pixel.
double grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 32767.5 - 1.0;
}

// Soft streaks whose waves repeat every 50 pixels, so the tile's edges meet.
double fibres(int x, int y) {
    constexpr double kTurn = 2 * std::numbers::pi / kTextureSize;
    return std::sin(kTurn * (2 * x + y)) + 0.6 * std::sin(kTurn * (3 * y - x) + 1.3) + 0.4 * std::sin(kTurn * 5 * x);
}

// The help icon on a 32 x 32 grid: a balloon with its tail at the lower left, and the question mark in it.
QPixmap helpPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(1.5, 1.5, 29, 23), 9, 9);
    QPainterPath tail;
    tail.moveTo(7, 20);
    tail.lineTo(4, 30.5);
    tail.lineTo(15, 22);
    balloon = balloon.united(tail);
    painter.setPen(QPen(QColor(64, 64, 64), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(balloon);

    QPainterPath mark;
    mark.moveTo(11.5, 9.5);
    mark.cubicTo(11.5, 4, 20.5, 4, 20.5, 9.5);
    mark.cubicTo(20.5, 13, 16, 12.5, 16, 16.5);
    painter.setPen(QPen(QColor(0, 0, 255), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawEllipse(QPointF(16, 20.5), 2.1, 2.1);
    return picture;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 256})
        icon.addFile(QStringLiteral(":/hushlattice/hushlattice-%1.png").arg(size), QSize(size, size));
    return icon;
}

QImage backgroundTexture() {
    std::array<double, kTextureSize * kTextureSize> shade{};
    double sum = 0;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x)
            sum += shade[y * kTextureSize + x] = 3.0 * fibres(x, y) + 4.0 * grain(x, y);
    const double offset = sum / shade.size(); // keeps the mean on kTextureMean

    QImage image(kTextureSize, kTextureSize, QImage::Format_RGB32);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const double s = shade[y * kTextureSize + x] - offset;
            // Darker grain is a little warmer, as on paper.
            image.setPixel(x, y,
                           QColor(qRound(kTextureMean[0] + s), qRound(kTextureMean[1] + s * 1.05),
                                  qRound(kTextureMean[2] + s * 1.2))
                               .rgb());
        }
    return image;
}

QIcon helpIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(helpPicture(size));
    return icon;
}

} // namespace hushlattice::ui
