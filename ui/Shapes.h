#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace hushlattice::ui {

// A filled rectangle or circle with a one-pixel border, as a window's layout draws them (bars, keys, lamps). A
// circle takes the shape's shorter side as its diameter and stands in the middle of the shape.
// Its place is kept in twips as given, and drawn on the nearest pixels of its edges, so that shapes whose edges
// meet in twips meet on the screen too.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Outline { Rectangle, Circle };

    Shape(Outline outline, const QColor& fill, const QColor& border, QWidget* parent);

    void setTwipsGeometry(const QRectF& twips);
    QRectF twipsGeometry() const { return twips_; }

    QColor fillColour() const { return fill_; }
    void setFillColour(const QColor& colour);
    QColor borderColour() const { return border_; }
    void setBorderColour(const QColor& colour);

    // What the shape shows, in words, for screen readers: its accessible value beside its accessible name.
    QString accessibleValue() const { return value_; }
    void setAccessibleValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Outline outline_;
    QColor fill_;
    QColor border_;
    QRectF twips_;
    QString value_;
};

// A horizontal line one pixel thick, in the window's text colour, from one point to another on a row (twips).
class Line : public QWidget {
    Q_OBJECT
public:
    Line(double fromX, double toX, double y, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hushlattice::ui
