#include "ui/WebLink.h"

#include "platform/AppIdentity.h"

#include <QMouseEvent>

namespace hushlattice {

WebLink::WebLink(const QFont& font, QWidget* parent) : QLabel(parent) {
    QFont underlined = font;
    underlined.setUnderline(true);
    setFont(underlined);
    setTextFormat(Qt::PlainText);
    setText(AppIdentity::webAddress());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Visit %1 for other programs and updates").arg(AppIdentity::webDomain()));
    adjustSize();
}

void WebLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace hushlattice
