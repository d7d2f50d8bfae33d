/*
 * Draws the filled rectangles, circles and one-pixel lines that a window places in twips, and
 * gives screen readers each shape's value in words. A Shape keeps the twips rectangle it was given
 * and converts each edge to pixels on its own. The first Shape built installs an accessibility
 * factory that wraps every Shape in an interface whose Value text is the shape's accessible value.
 * setAccessibleValue announces each change of that value to screen readers.
 */
#include "ui/Shapes.h"

#include "ui/Twips.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

namespace hushlattice::ui {

namespace {

// A shape as screen readers see it: a graphic with a name and a value in words.
class AccessibleShape : public QAccessibleWidget {
public:
    explicit AccessibleShape(Shape* shape) : QAccessibleWidget(shape, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        // Only the Value text comes from the shape; the name, description and the rest come from
        // the widget as usual.
        if (kind == QAccessible::Value)
            return static_cast<const Shape*>(widget())->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleShape(const QString& className, QObject* object) {
    // Returning null for any other class lets other factories and Qt's own interfaces serve it.
    if (className == QLatin1String(Shape::staticMetaObject.className()))
        return new AccessibleShape(static_cast<Shape*>(object));
    return nullptr;
}

} // namespace

Shape::Shape(Outline outline, const QColor& fill, const QColor& border, QWidget* parent)
    : QWidget(parent), outline_(outline), fill_(fill), border_(border) {
    // A function-local static is initialised once, so the comma expression installs the factory on
    // the first construction only; later Shapes pass over it.
    static const bool factoryInstalled = (QAccessible::installFactory(&accessibleShape), true);
    Q_UNUSED(factoryInstalled);
}

void Shape::setAccessibleValue(const QString& value) {
    // An equal value returns here, so screen readers get no change event for a value that did not
    // change.
    if (value == value_)
        return;
    value_ = value;
    QAccessibleValueChangeEvent changed(this, value_);
    QAccessible::updateAccessibility(&changed);
}

void Shape::setTwipsGeometry(const QRectF& twips) {
    twips_ = twips;
    const int left = twipsToPixelsX(twips.left());
    const int top = twipsToPixelsY(twips.top());
    // The width is the converted right edge minus the converted left edge, not a converted width,
    // so a shape whose left edge equals another's right edge in twips starts on the very pixel
    // column where the other ends.
    setGeometry(left, top, twipsToPixelsX(twips.right()) - left, twipsToPixelsY(twips.bottom()) - top);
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
    painter.setPen(border_);
    painter.setBrush(fill_);
    // The border lies inside the shape's pixels.
    const QRect inside = rect().adjusted(0, 0, -1, -1);
    if (outline_ == Outline::Circle) {
        // A circle as wide as the shape's shorter side, in its middle, whatever the shape's proportions.
        const int diameter = std::min(inside.width(), inside.height());
        QRectF circle(0, 0, diameter, diameter);
        circle.moveCenter(QRectF(inside).center());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.drawRect(inside);
    }
}

Line::Line(double fromX, double toX, double y, QWidget* parent) : QWidget(parent) {
    const int left = twipsToPixelsX(fromX);
    // The line is one pixel tall, its top at the converted y, and spans from the converted start
    // to the converted end.
    setGeometry(left, twipsToPixelsY(y), twipsToPixelsX(toX) - left, 1);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().windowText());
}

} // namespace hushlattice::ui
