#pragma once

#include <QColor>
#include <QWidget>

namespace hushlattice {

// A filled shape with a one-pixel border: a rectangle filling the widget, or a circle as wide as the widget's
// smaller side, centred in it.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    Shape(Kind kind, const QColor& fill, const QColor& border, QWidget* parent);

    QColor fillColour() const { return fill_; }
    void setFillColour(const QColor& colour);
    QColor borderColour() const { return border_; }
    void setBorderColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor fill_;
    QColor border_;
};

} // namespace hushlattice
