#pragma once

#include <QLabel>

namespace hushlattice {

// A label that shows the maker's web address as a link: blue, underlined, a pointing hand over it, the address's
// tooltip, and a clicked() signal.
class WebLink : public QLabel {
    Q_OBJECT
public:
    WebLink(const QFont& font, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace hushlattice
