/*
 * Builds the frameless window shown at start: title, legal notice, program icon, a web link, red
 * warnings and OK, each placed from twips. The constructor lays the controls out, but the title
 * and notice get their text, and the icon its picture, only in Form_Load, which then stretches the
 * border over the whole window and sets the icon against the right edge. Esc, OK and the window
 * manager's close all end in closeEvent, which puts the main window up.
 */
#include "ui/SplashScreen.h"

#include "ui/Fonts.h"
#include "ui/HushLatticeInterface.h"
#include "ui/MainForm.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "ui/WebLink.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace hushlattice::ui {

namespace {

// The layout, in twips.
constexpr QSizeF DesignClient(5055, 4245);
// The icon's right edge stays this many twips inside the window's right edge; Form_Load keeps it
// there.
constexpr double kIconMargin = 120;
constexpr double kWebRight = 4860; // the link is right-aligned: its right edge stays as it grows to its text

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// Plain text, so nothing in a label's text is read as markup; each label gets its own text colour
// through its palette.
QLabel* addLabel(QWidget* parent, const QString& name, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, colour);
    label->setPalette(text);
    return label;
}

// Takes the font by value and returns the bold copy, leaving the caller's font as it was.
QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

SplashScreen::SplashScreen(MainForm& mainForm)
    : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), mainForm_(mainForm) {
    setObjectName(QStringLiteral("SplashScreen"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Created first, so that it lies under every other control and takes no clicks.
    shpBorder = new QFrame(this);
    shpBorder->setObjectName(QStringLiteral("shpBorder"));
    shpBorder->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpBorder->setLineWidth(1);
    QPalette frame = shpBorder->palette();
    frame.setColor(QPalette::WindowText, palette().color(QPalette::Shadow));
    shpBorder->setPalette(frame);
    shpBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A placeholder size; Form_Load sets the border to the whole window.
    shpBorder->setGeometry(twipsToPixels(QRectF(0, 0, 1815, 255)));

    const QFont arial = designFont(QStringLiteral("Arial"), 8.25);
    lblTitle = addLabel(this, QStringLiteral("lblTitle"), bold(designFont(QStringLiteral("Arial"), 14.25)), Black);
    lblTitle->setGeometry(twipsToPixels(QRectF(240, 120, 600, 330)));
    lblInfo = addLabel(this, QStringLiteral("lblInfo"), arial, Black);
    lblInfo->setGeometry(twipsToPixels(QRectF(240, 480, 270, 210)));

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(twipsToPixels(QRectF(4320, 480, 495, 495)));

    lblWeb = new WebLink(arial, this);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    // Placed by its current width, so its right edge falls on kWebRight.
    lblWeb->move(twipsToPixelsX(kWebRight) - lblWeb->width(), twipsToPixelsY(120));

    lblWarning[0] =
        addLabel(this, QStringLiteral("lblWarning(0)"), bold(designFont(QStringLiteral("Arial"), 9.75)), Red);
    lblWarning[0]->setText(QStringLiteral("Warning"));
    lblWarning[0]->move(twipsToPixelsX(240), twipsToPixelsY(1920));
    // Sized after its text, so the label is exactly as wide as "Warning".
    lblWarning[0]->adjustSize();
    lblWarning[1] = addLabel(this, QStringLiteral("lblWarning(1)"), bold(arial), Red);
    lblWarning[1]->setText(
        QStringLiteral("HushLattice does not secure messages, it simply conceals them. If you need high security, it "
                       "is strongly recommended that you encrypt your messages before using HushLattice."));
    lblWarning[1]->setGeometry(twipsToPixels(QRectF(240, 2280, 4125, 930)));
    lblWarning[2] = addLabel(this, QStringLiteral("lblWarning(2)"), bold(arial), Red);
    lblWarning[2]->setText(QStringLiteral("The author of this program accepts no liability for any misuse of it, or "
                                          "any loss of privacy that occurs as a result of using it."));
    lblWarning[2]->setGeometry(twipsToPixels(QRectF(240, 3240, 2925, 930)));
    // The two long warnings wrap inside their fixed rectangles and start at the top of them.
    for (QLabel* warning : {lblWarning[1], lblWarning[2]}) {
        warning->setWordWrap(true);
        warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    cmdClose = new QPushButton(QStringLiteral("OK"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close this window"));
    cmdClose->setDefault(true);
    cmdClose->setGeometry(twipsToPixels(QRectF(3840, 3720, 1095, 375)));
    // Set before the window is shown, OK becomes the widget that takes the focus when the window
    // is activated.
    cmdClose->setFocus();
    setTabOrder(cmdClose, lblWeb);

    connect(cmdClose, &QPushButton::clicked, this, &SplashScreen::cmdClose_Click);
    connect(lblWeb, &WebLink::clicked, this, &SplashScreen::lblWeb_Click);

    // A fixed size, so the twips layout never stretches.
    setFixedSize(twipsToPixelsX(DesignClient.width()), twipsToPixelsY(DesignClient.height()));
    // Centres the window's own rectangle on the centre of its screen's available area.
    move(screen()->availableGeometry().center() - rect().center());
}

void SplashScreen::Form_Load() {
    lblTitle->setText(QStringLiteral("%1 %2.%3")
                          .arg(platform::AppIdentity::title())
                          .arg(platform::AppIdentity::majorVersion())
                          .arg(platform::AppIdentity::minorVersion()));
    lblTitle->adjustSize();
    lblInfo->setText(platform::AppIdentity::legalNotice());
    lblInfo->adjustSize();
    // Drawn at the label's size and the screen's device pixel ratio, so the icon stays sharp on
    // dense screens.
    imgIcon->setPixmap(programIcon().pixmap(imgIcon->size(), devicePixelRatio()));
    imgIcon->setToolTip(lblTitle->text());
    lblWeb->setCursor(mainForm_.webLinkCursor());
    // Now that the size is fixed, the border is drawn around the whole window's edge.
    shpBorder->setGeometry(rect());
    imgIcon->move(width() - imgIcon->width() - twipsToPixelsX(kIconMargin), imgIcon->y());
}

void SplashScreen::cmdClose_Click() {
    close();
}

void SplashScreen::lblWeb_Click() {
    OpenWebSite();
    // A window manager does not hand the focus back to a splash window when an error box closes: take it back, so
    // that Enter and Esc reach OK again.
    activateWindow();
    cmdClose->setFocus();
    setTabOrder(cmdClose, lblWeb);
}

void SplashScreen::reject() {
    // Esc arrives here: QDialog's own reject would hide the window without a close event, leaving
    // the main window hidden, so Esc takes OK's path through close and closeEvent.
    cmdClose->click();
}

// Every way out, OK or the window manager's, puts the main window up first: the program never runs on without a
// visible window. Not QDialog's handler, which would reject the dialog again.
void SplashScreen::closeEvent(QCloseEvent* event) {
    mainForm_.show();
    mainForm_.activateWindow();
    event->accept();
}

} // namespace hushlattice::ui
