#include "Shape.h"

#include <QPainter>

namespace hushlattice {

Shape::Shape(Kind kind, const QColor& fill, const QColor& border, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border) {
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setFillColour(const QColor& colour) {
    fill_ = colour;
    update();
}

void Shape::setBorderColour(const QColor& colour) {
    border_ = colour;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    // The pen's centre line runs half a pixel inside the edge, so the whole border stays within the widget.
    if (kind_ == Kind::Rectangle) {
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    QRectF circle(0, 0, side, side);
    circle.moveCenter(QRectF(rect()).center());
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace hushlattice
