#pragma once

#include <QLabel>

namespace hushlattice::ui {

// A label that shows the maker's web address as a link: blue, underlined, a pointing hand over it, the address's
// tooltip, and a clicked() signal. The Tab key reaches it, and Enter or Space opens it as a click does; screen
// readers know it as a link.
class WebLink : public QLabel {
    Q_OBJECT
public:
    WebLink(const QFont& font, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hushlattice::ui
