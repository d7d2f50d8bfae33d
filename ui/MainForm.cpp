/*
 * Builds the main window's controls at design positions given in twips, then lays them out again
 * on every resize and window-state change. The text box holds the cover text: Add, View and Remove
 * first hand it to the engine with handOver, then open MsgDlg or strip the message, and put the
 * engine's resulting text back into the box. Form_Load must run after construction to set the
 * titles, the icon, the texture and the buttons' first enabled state. The help window is held in a
 * guarded pointer and is made only while that pointer is null. paintEvent tiles the texture until
 * the Help button turns the background plain.
 */
#include "ui/MainForm.h"

#include "hushlattice/HushLatticeText.h"
#include "ui/Fonts.h"
#include "ui/HelpForm.h"
#include "ui/HushLatticeInterface.h"
#include "ui/LongTextBox.h"
#include "ui/MessageBoxes.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "ui/WebLink.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <array>
#include <cmath>

namespace hushlattice::ui {

namespace {

// The layout, in twips.
constexpr double kMargin = 120;
// The client size the constructor asks for. Form_Resize places every control from the actual size,
// not from these numbers.
constexpr QSizeF DesignClient(7200, 3600);
// Six button widths (6450) plus six margins (720) make 7170 twips. At a width of 7300, cmdEncode
// starts 130 twips from the left edge.
constexpr QSizeF MinimumClient(7300, 2000);
constexpr QPointF TitlePosition(120, 120);
constexpr double kWebTop = 120;
constexpr QSizeF IconSize(495, 495);
// Only the left and top are used after construction. The left sets both side margins, because the
// box is the client width less twice this left.
constexpr QRectF TextBoxRect(120, 720, 6975, 2295);
constexpr double kButtonHeight = 375;

constexpr std::size_t kMaxCoverTextLength = 28000; // in characters of the engine's form, CR LF counting two

const QColor BackColour(221, 209, 177);
const QColor PlainBackColour(192, 192, 255);

// Negative sizes are clamped to zero. A maximised window may be smaller than the minimum, so its
// computed widths and heights can fall below zero.
void place(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(twipsToPixels(QRectF(left, top, std::max(width, 0.0), std::max(height, 0.0))));
}

void clipboardError() {
    showMessage(QStringLiteral("Error accessing clipboard."), MessageIcon::Error);
}

} // namespace

MainForm::MainForm(engine::HushLatticeText& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("HushLattice"));
    setWindowIcon(programIcon());
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette back = palette();
    back.setColor(QPalette::Window, BackColour);
    setPalette(back);

    QFont titleFont = font();
    titleFont.setBold(true);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(titleFont);
    lblTitle->setTextFormat(Qt::PlainText);
    // The texture is beige under any palette, a dark one too: what is written on it keeps its own dark colour.
    QPalette black = lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(black);
    place(lblTitle, TitlePosition.x(), TitlePosition.y(), 390, 195);

    // The link stays hidden until Form_Load shows it.
    lblWeb = new WebLink(font(), this);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblWeb->move(twipsToPixelsX(4920), twipsToPixelsY(kWebTop));
    lblWeb->hide();

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    place(imgIcon, 6600, 120, IconSize.width(), IconSize.height());

    txtMain = new LongTextBox(this);
    txtMain->setObjectName(QStringLiteral("txtMain"));
    txtMain->setFont(designFont(QStringLiteral("Arial"), 9));
    txtMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the buttons: a tab typed into the cover text would change its room without a word.
    txtMain->setTabChangesFocus(true);
    txtMain->setAccessibleName(QStringLiteral("Text to hide the message in"));
    place(txtMain, TextBoxRect.left(), TextBoxRect.top(), TextBoxRect.width(), TextBoxRect.height());

    // The width is in twips and the height comes from kButtonHeight. The positions are set only by
    // Form_Resize, which right-aligns the buttons in this order reversed.
    cmdEncode =
        addButton("cmdEncode", QStringLiteral("Add message"), 1335, QStringLiteral("Add a hidden message to the text"));
    cmdDecode = addButton("cmdDecode", QStringLiteral("View message"), 1335,
                          QStringLiteral("View the hidden message stored in the text"));
    cmdRemove = addButton("cmdRemove", QStringLiteral("Remove message"), 1575,
                          QStringLiteral("Remove a hidden message from the text"));
    cmdCopy = addButton("cmdCopy", QStringLiteral("Copy"), 735, QStringLiteral("Copy the text to the clipboard"));
    cmdPaste = addButton("cmdPaste", QStringLiteral("Paste"), 735, QStringLiteral("Paste text from the clipboard"));
    cmdHelp = addButton("cmdHelp", QStringLiteral("Help"), 735, QStringLiteral("Help"));

    // The link comes last in the Tab order, after the buttons; the focus starts in the text.
    setTabOrder(cmdHelp, lblWeb);
    txtMain->setFocus();

    // Every change of the text reapplies the enable rule, so the buttons follow what is typed,
    // pasted or set.
    connect(txtMain, &QPlainTextEdit::textChanged, this, &MainForm::txtMain_Change);
    connect(cmdEncode, &QPushButton::clicked, this, &MainForm::cmdEncode_Click);
    connect(cmdDecode, &QPushButton::clicked, this, &MainForm::cmdDecode_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &MainForm::cmdRemove_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &MainForm::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &MainForm::cmdPaste_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &MainForm::cmdHelp_Click);
    connect(lblWeb, &WebLink::clicked, this, &MainForm::lblWeb_Click);

    resize(twipsToPixelsX(DesignClient.width()), twipsToPixelsY(DesignClient.height()));
}

QPushButton* MainForm::addButton(const char* name, const QString& caption, double width, const QString& tip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    // A beige face under any palette, with dark text on it; a disabled button keeps the palette's own grey.
    QPalette face = button->palette();
    face.setColor(QPalette::Button, BackColour);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        face.setColor(group, QPalette::ButtonText, Qt::black);
    button->setPalette(face);
    button->resize(twipsToPixelsX(width), twipsToPixelsY(kButtonHeight));
    // Each button reports its keys to eventFilter, which lets Enter press it.
    button->installEventFilter(this);
    return button;
}

// Enter presses the button that has the focus, as Space does: no button is the default, so Enter is free for it.
bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier, which is masked off, so it presses
        // the button too. Shift+Enter or Ctrl+Enter is left alone.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (auto* button = qobject_cast<QPushButton*>(watched); button && button->isEnabled()) {
                // The click runs the button's handler through its clicked signal. Returning true
                // keeps the key from reaching the button.
                button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainForm::Form_Load() {
    const WaitCursor busy;

    setWindowTitle(platform::AppIdentity::title());
    // The author credit follows the minor version with no space in between. A title T with version
    // 2.1 gives "T 2.1" followed directly by the credit.
    lblTitle->setText(QStringLiteral("%1 %2.%3%4")
                          .arg(platform::AppIdentity::title())
                          .arg(platform::AppIdentity::majorVersion())
                          .arg(platform::AppIdentity::minorVersion())
                          .arg(platform::AppIdentity::authorCredit()));
    // The label was placed at 390 by 195 twips, so it is widened here to fit the full title.
    lblTitle->adjustSize();
    // The pixmap is drawn at the label's size and the screen's pixel ratio, so the icon stays
    // sharp on high-density screens.
    imgIcon->setPixmap(windowIcon().pixmap(imgIcon->size(), devicePixelRatio()));
    imgIcon->setToolTip(lblTitle->text());
    lblWeb->show();
    // The buttons start enabled, so this applies the rule to the initial text. An empty box
    // disables four of them.
    txtMain_Change();
    texture_ = QPixmap::fromImage(backgroundTexture());
    update();
}

void MainForm::Form_Resize() {
    // A minimised window keeps its controls where they were.
    if (isMinimized())
        return;
    // A maximised window takes the screen as it is; otherwise the client area is held to its minimum.
    if (isMaximized()) {
        // The minimum is dropped so the window can fill a screen smaller than it. place() then
        // clamps any negative sizes.
        setMinimumSize(0, 0);
    } else {
        setMinimumSize(twipsToPixelsX(MinimumClient.width()), twipsToPixelsY(MinimumClient.height()));
        if (width() < minimumWidth() || height() < minimumHeight())
            resize(size().expandedTo(minimumSize()));
    }

    // The layout is worked out in twips and converted back to pixels by place().
    const double clientWidth = pixelsToTwipsX(width());
    const double clientHeight = pixelsToTwipsY(height());

    // At the design size of 3600 twips high, the buttons' top is 3600 − 375 − 120 = 3105.
    const double buttonTop = clientHeight - kButtonHeight - kMargin;
    double left = clientWidth;
    // Buttons are placed right to left, each one margin before the previous. At 7200 wide, cmdHelp
    // (735) lands at 6345 and cmdPaste at 5490. Widths are read back from the buttons, so they
    // stay as addButton set them.
    for (QPushButton* button : {cmdHelp, cmdPaste, cmdCopy, cmdRemove, cmdDecode, cmdEncode}) {
        const double width = pixelsToTwipsX(button->width());
        left -= width + kMargin;
        place(button, left, buttonTop, width, kButtonHeight);
    }

    const double textWidth = clientWidth - 2 * TextBoxRect.left();
    // At the design size the box is 6960 twips wide and 3105 − 720 − 120 = 2265 high.
    place(txtMain, TextBoxRect.left(), TextBoxRect.top(), textWidth, buttonTop - TextBoxRect.top() - kMargin);

    // The icon's right edge lines up with the text box's: 120 + 6960 − 495 = 6585 at the design
    // width.
    const double iconLeft = TextBoxRect.left() + textWidth - IconSize.width();
    // The icon is centred in the strip above the text box: (720 − 495) / 2 = 112.5, floored to
    // 112.
    const double iconTop = std::floor(std::trunc(TextBoxRect.top() - IconSize.height()) / 2);
    place(imgIcon, iconLeft, iconTop, IconSize.width(), IconSize.height());

    // The link ends one margin left of the icon, on the title's row.
    lblWeb->move(twipsToPixelsX(iconLeft - pixelsToTwipsX(lblWeb->width()) - kMargin), twipsToPixelsY(kWebTop));
}

std::u16string MainForm::coverText() const {
    return engineText(*txtMain);
}

void MainForm::setCoverText(const std::u16string& engineText) {
    // The busy pointer stays until the box has painted the new text, which can take seconds for a
    // long one.
    const WaitCursorUntilPainted busy;
    setEngineText(*txtMain, engineText);
}

QCursor MainForm::webLinkCursor() const {
    return lblWeb->cursor();
}

void MainForm::txtMain_Change() {
    // Text made only of outer spaces counts as empty. Only Paste and Help stay enabled without
    // real text.
    cmdEncode->setEnabled(!withoutOuterSpaces(boxText(*txtMain)).isEmpty());
    for (QPushButton* button : {cmdDecode, cmdRemove, cmdCopy})
        button->setEnabled(cmdEncode->isEnabled());
}

void MainForm::cmdEncode_Click() {
    // The length is counted in UTF-16 units of the engine's form, so each line break counts two.
    // It is checked only before adding.
    if (coverText().size() > kMaxCoverTextLength) {
        showMessage(QStringLiteral("Sorry, the piece of text that you have provided is too long to handle."),
                    MessageIcon::Warning);
        return;
    }
    // Without the text in the engine the dialog would show, and on OK put back, the previous text.
    if (handOver(EngineTask::Add))
        openMessageDialog(MsgDlg::Mode::Adding);
}

void MainForm::cmdDecode_Click() {
    if (handOver(EngineTask::View))
        openMessageDialog(MsgDlg::Mode::Viewing);
}

void MainForm::cmdRemove_Click() {
    if (handOver(EngineTask::Remove))
        RemoveHiddenMessage();
}

bool MainForm::handOver(EngineTask task) {
    try {
        // Any std::exception from the engine is reported by showFailure, with the task naming what
        // could not be done.
        engine_.SetMainText(coverText());
        return true;
    } catch (const std::exception& failure) {
        showFailure(task, failure);
        return false;
    }
}

void MainForm::openMessageDialog(MsgDlg::Mode mode) {
    MsgDlg dialog(engine_, mode, this);
    // A false result means the dialog has already told the user why it will not open.
    if (!dialog.Form_Load())
        return;
    switch (dialog.exec()) {
    case MsgDlg::Stored:
        // The engine keeps the new cover text; without memory for the box, the box keeps the text it had.
        try {
            setCoverText(engine_.MainText());
        } catch (const std::exception& failure) {
            showFailure(EngineTask::Add, failure);
        }
        break;
    // The engine already holds the box's text from handOver, which RemoveHiddenMessage needs.
    case MsgDlg::Removed:
        RemoveHiddenMessage();
        break;
    default:
        break;
    }
}

void MainForm::RemoveHiddenMessage() {
    try {
        // An empty message strips the hidden one from the engine's cover text.
        engine_.SetMessage(u"");
        setCoverText(engine_.MainText());
    } catch (const std::exception& failure) {
        showFailure(EngineTask::Remove, failure);
        return;
    }
    // This is reached only when both the removal and the update of the box succeeded.
    showMessage(QStringLiteral("The hidden message has been successfully obliterated."), MessageIcon::Information);
}

void MainForm::cmdCopy_Click() {
    // The clipboard is emptied first. A failure here or in the write shows the same error.
    if (!desktop().clearClipboard()) {
        clipboardError();
        return;
    }
    const QString selected = selectedBoxText(*txtMain);
    // With no selection, the whole text is copied.
    if (!desktop().setClipboardText(selected.isEmpty() ? boxText(*txtMain) : selected))
        clipboardError();
}

void MainForm::cmdPaste_Click() {
    // A clipboard without text only beeps. A clipboard that has text but cannot be read is
    // reported as an error.
    if (!desktop().clipboardHasText()) {
        desktop().beep();
        return;
    }
    const std::optional<QString> text = desktop().clipboardText();
    if (!text) {
        clipboardError();
        return;
    }
    // Without a selection the clipboard's text replaces the whole text, wherever the caret is.
    const WaitCursorUntilPainted busy;
    QTextCursor cursor = txtMain->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::Document);
    cursor.insertText(*text);
    // Setting the cursor back moves the visible caret to the end of the inserted text.
    txtMain->setTextCursor(cursor);
}

void MainForm::cmdHelp_Click() {
    // The trimmed text is compared without regard to case. A match drops the texture for the rest
    // of the window's life, and the help opens as usual.
    if (withoutOuterSpaces(boxText(*txtMain)).toLower() == QLatin1String("pinecones")) {
        texture_ = QPixmap();
        QPalette plain = palette();
        plain.setColor(QPalette::Window, PlainBackColour);
        setPalette(plain);
        update();
    }
    showHelp();
}

void MainForm::showHelp() {
    // help_ is null before the first opening and after the window closes. WA_DeleteOnClose deletes
    // it, and the QPointer then clears.
    if (!help_) {
        auto* help = new HelpForm;
        help->setAttribute(Qt::WA_DeleteOnClose);
        // An unusable help file leaves help_ null, so the next click tries again.
        if (!help->Form_Load()) {
            delete help;
            return; // the help file was unusable, and loading said so
        }
        help_ = help;
    }
    // An open window comes forward as it is; a new one opens on top anyway.
    const bool open = help_->isVisible();
    // Clearing the minimised bit brings a minimised help window back at its normal size.
    help_->setWindowState(help_->windowState() & ~Qt::WindowMinimized);
    help_->show();
    if (open)
        help_->raise();
    help_->activateWindow();
}

void MainForm::lblWeb_Click() {
    OpenWebSite();
}

void MainForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A null texture occurs after the plain switch, when the window's palette colour is used
    // instead.
    if (texture_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawTiledPixmap(rect(), texture_);
}

// Opens centred on the screen by its frame, at the size that its first showing gives it.
void MainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a showing asked for by the program centres the window, and only when no position was
    // set for it beforehand.
    if (!event->spontaneous() && !testAttribute(Qt::WA_Moved))
        centreOnScreen(*this);
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void MainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Maximising and restoring change the minimum-size rule, so the layout is redone even without
    // a size event.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

} // namespace hushlattice::ui
