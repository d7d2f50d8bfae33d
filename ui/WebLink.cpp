/*
 * Makes a QLabel look like a link and act as one for the mouse, the keyboard and screen readers. A
 * left click inside it, Enter, Return or Space emits clicked(). An accessibility factory,
 * installed when the first WebLink is built, gives screen readers a link whose press action emits
 * the same signal.
 */
#include "ui/WebLink.h"

#include "platform/AppIdentity.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace hushlattice::ui {

namespace {

// The link as screen readers see it: a link that can be pressed.
class AccessibleWebLink : public QAccessibleWidget {
public:
    explicit AccessibleWebLink(WebLink* link) : QAccessibleWidget(link, QAccessible::Link) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override {
        // The accessible name is the label's text, which is the web address.
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Only the press action is offered, and any other action name does nothing.
    void doAction(const QString& action) override {
        if (action == pressAction())
            emit static_cast<WebLink*>(widget())->clicked();
    }
};

QAccessibleInterface* accessibleWebLink(const QString& className, QObject* object) {
    // The factory is asked about every object. It answers only for WebLink and returns null for
    // the rest, so other factories or Qt's defaults handle them.
    if (className == QLatin1String(WebLink::staticMetaObject.className()))
        return new AccessibleWebLink(static_cast<WebLink*>(object));
    return nullptr;
}

} // namespace

WebLink::WebLink(const QFont& font, QWidget* parent) : QLabel(parent) {
    // A function-local static is initialized once, so the factory is installed by the first
    // WebLink only, however many are built.
    static const bool factoryInstalled = (QAccessible::installFactory(&accessibleWebLink), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::TabFocus);
    QFont underlined = font;
    underlined.setUnderline(true);
    setFont(underlined);
    // Plain text, so the address is never read as rich text.
    setTextFormat(Qt::PlainText);
    setText(platform::AppIdentity::webAddress());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette blue = palette();
    // Pure blue on WindowText, the role a QLabel paints its text with, whatever colours the style
    // uses.
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Visit %1 for other programs and updates").arg(platform::AppIdentity::webDomain()));
    adjustSize();
}

void WebLink::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left button released inside the label counts, so pressing and then dragging off it
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void WebLink::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // These keys are consumed and not passed to QLabel; every other key goes on to it.
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// With the focus, the link shows the style's focus frame around its text.
void WebLink::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    // initFrom takes the widget's whole rectangle, so the frame goes around the full label.
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

} // namespace hushlattice::ui
