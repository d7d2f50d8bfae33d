#include "ui/MsgDlg.h"

#include "hushlattice/HushLatticeText.h"
#include "protection/Plan.h"
#include "protection/ProtectedMessage.h"
#include "protection/Shown.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "ui/Fonts.h"
#include "ui/LimitedTextBox.h"
#include "ui/MessageBoxes.h"
#include "ui/MsgInfo.h"
#include "ui/NoteLine.h"
#include "ui/NumberText.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"
#include "ui/Shapes.h"
#include "ui/SystemColours.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <exception>

namespace hushlattice::ui {

namespace {

// The layout, in twips. The check box's row under the message box moves every control below it down.
constexpr double kProtectRow = 300;
constexpr QSizeF ClientSize(5055, 1530 + kProtectRow);
constexpr QRectF MessageBoxRect(960, 120, 3975, 525);
constexpr QRectF ProtectRect(960, 720, 3975, 255);
constexpr QPointF LengthPosition(120, 720 + kProtectRow);
constexpr QRectF GreenLampRect(120, 1200 + kProtectRow, 255, 255);
constexpr QRectF RedLampRect(480, 1200 + kProtectRow, 255, 255);
constexpr double kButtonTop = 1080 + kProtectRow;
constexpr double kRowGap = 120;
// Viewing, the message length's row is free for the line that says what a repair set right, down to the buttons.
constexpr QRectF RepairedRect(120, 720 + kProtectRow, 4815, kButtonTop - kRowGap - (720 + kProtectRow));

constexpr int kMaxMessageLength = 1024; // in characters of the engine's form, CR LF counting two

const QColor GreenLit(0, 255, 0);
const QColor GreenLitBorder(0, 128, 0);
const QColor RedLit(255, 0, 0);
const QColor RedLayoutBorder(192, 0, 0);
const QColor RedLitBorder(128, 0, 0);

// A message read from a text, without its outer spaces and cut to the box's limit. A line break that the cut
// would split is left out whole.
QString loadedMessage(const std::u16string& message, int limit) {
    QString text = withoutOuterSpaces(QString::fromStdU16String(message));
    if (text.size() > limit) {
        text.truncate(limit);
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
    }
    return text;
}

} // namespace

MsgDlg::MsgDlg(engine::HushLatticeText& engine, Mode mode, QWidget* owner)
    : QDialog(owner), engine_(engine), mode_(mode) {
    setObjectName(QStringLiteral("MsgDlg"));
    setWindowTitle(QStringLiteral("Add Hidden Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(twipsToPixelsX(ClientSize.width()), twipsToPixelsY(ClientSize.height()));

    lblMessage = new QLabel(QStringLiteral("Message:"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblMessage->setGeometry(twipsToPixels(QRectF(120, 120, 735, 255)));

    txtMessage = new LimitedTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setToolTip(QStringLiteral("Type your message here"));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessage->setTabChangesFocus(true);
    txtMessage->setGeometry(twipsToPixels(MessageBoxRect));
    txtMessage->installEventFilter(this);
    txtMessage->setAccessibleName(QStringLiteral("Message"));
    lblMessage->setBuddy(txtMessage);

    chkProtect = new QCheckBox(QStringLiteral("Protect with a passphrase"), this);
    chkProtect->setObjectName(QStringLiteral("chkProtect"));
    chkProtect->setToolTip(QStringLiteral("Encrypt the message, so that only the passphrase opens it"));
    chkProtect->setGeometry(twipsToPixels(ProtectRect));

    // Viewing says in the check box's row whether the message is protected.
    lblProtected = new QLabel(this);
    lblProtected->setObjectName(QStringLiteral("lblProtected"));
    lblProtected->setTextFormat(Qt::PlainText);
    lblProtected->setGeometry(twipsToPixels(ProtectRect));
    lblProtected->hide();

    lblRepaired = new QLabel(this);
    lblRepaired->setObjectName(QStringLiteral("lblRepaired"));
    lblRepaired->setGeometry(twipsToPixels(RepairedRect));
    lblRepaired->hide();

    lblLength = new QLabel(QStringLiteral("Message length"), this);
    lblLength->setObjectName(QStringLiteral("lblLength"));
    lblLength->setTextFormat(Qt::PlainText);
    lblLength->move(twipsToPixelsX(LengthPosition.x()), twipsToPixelsY(LengthPosition.y()));
    lblLength->adjustSize();

    shpLength[0] = new Shape(Shape::Outline::Circle, GreenLit, GreenLitBorder, this);
    shpLength[0]->setObjectName(QStringLiteral("shpLength0"));
    shpLength[0]->setTwipsGeometry(GreenLampRect);
    shpLength[0]->setAccessibleName(QStringLiteral("Green lamp"));
    shpLength[1] = new Shape(Shape::Outline::Circle, RedLit, RedLayoutBorder, this);
    shpLength[1]->setObjectName(QStringLiteral("shpLength1"));
    shpLength[1]->setTwipsGeometry(RedLampRect);
    shpLength[1]->setAccessibleName(QStringLiteral("Red lamp"));

    // Created in the order of the Tab key.
    cmdOK = addButton("cmdOK", QStringLiteral("Add message"), QRectF(2280, kButtonTop, 1575, 375), QString());
    cmdCancel = addButton("cmdCancel", QStringLiteral("Cancel"), QRectF(3960, kButtonTop, 975, 375), QString());
    cmdEdit = addButton("cmdEdit", QStringLiteral("Edit"), QRectF(120, kButtonTop, 855, 375),
                        QStringLiteral("Alter the hidden message"));
    cmdRemove = addButton("cmdRemove", QStringLiteral("Remove"), QRectF(1080, kButtonTop, 1095, 375),
                          QStringLiteral("Remove the hidden message"));
    cmdInfo = addButton("cmdInfo", QStringLiteral("Info..."), QRectF(2280, kButtonTop, 855, 375),
                        QStringLiteral("View information about the hidden message"));
    for (QPushButton* hidden : {cmdEdit, cmdRemove, cmdInfo})
        hidden->hide();

    connect(txtMessage, &QPlainTextEdit::textChanged, this, &MsgDlg::txtMessage_Change);
    connect(txtMessage, &LimitedTextBox::textLeftOut, this, [this] {
        showMessage(QStringLiteral("A message holds at most %1 characters; the rest of the text was left out.")
                        .arg(groupedNumber(txtMessage->maxLength())),
                    MessageIcon::Information);
    });
    connect(chkProtect, &QCheckBox::toggled, this, &MsgDlg::txtMessage_Change);
    connect(cmdOK, &QPushButton::clicked, this, &MsgDlg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &MsgDlg::cmdCancel_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &MsgDlg::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &MsgDlg::cmdRemove_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &MsgDlg::cmdInfo_Click);

    txtMessage->setFocus();
}

QPushButton* MsgDlg::addButton(const char* name, const QString& caption, const QRectF& twips, const QString& tip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    // No button is the default, so Enter in the text box starts a new line.
    button->setAutoDefault(false);
    button->setGeometry(twipsToPixels(twips));
    return button;
}

bool MsgDlg::Form_Load() {
    txtMessage->setMaxLength(kMaxMessageLength);
    AvailableBits = engine_.BitsAvailable();
    if (AvailableBits < text::kMinimumMessageBits) {
        showMessage(QString::fromStdU16String(text::tooShortText()), MessageIcon::Information);
        return false;
    }

    const bool adding = mode_ == Mode::Adding;
    // A protected message is opened before it is shown, and stays protected when it is written again; when a
    // message is added over it or over a damaged one, the box starts empty.
    protection::Shown shown = protection::show(engine_.reading(), nullptr, {.damagedAnyway = !adding});
    chkProtect->setChecked(shown.protectedMessage);
    lblProtected->setText(QString::fromStdU16String(text::protectionText(shown.protectedMessage)));
    if (!adding && shown.outcome == protection::Outcome::Locked) {
        std::optional<protection::Shown> opened = openProtected();
        if (!opened)
            return false;
        shown = std::move(*opened);
    }
    if (!adding && shown.outcome == protection::Outcome::NoMessage) {
        showMessage(QString::fromStdU16String(text::noMessageText()), MessageIcon::Information);
        return false;
    }
    // A message lost before its check has nothing to show, even anyway: the dialog says why and asks nothing.
    if (!adding && shown.outcome == protection::Outcome::Damaged && shown.message.empty()) {
        showMessage(QString::fromStdU16String(text::damagedText(shown.reading)), MessageIcon::Warning,
                    MessageButtons::Ok, QStringLiteral("Warning"));
        return false;
    }
    if (!adding && shown.outcome == protection::Outcome::Damaged) {
        // A disagreeing pair in the message shows damage that its check digit may have missed.
        const QString question = QString::fromStdU16String(text::corruptionText()) +
                                 QStringLiteral("\n\nDo you want to try and display the message anyway?");
        if (showMessage(question, MessageIcon::Warning, MessageButtons::YesNo, QStringLiteral("Warning")) ==
            MessageAnswer::No)
            return false;
        // What is shown may not be what was written. Only a plain message is shown damaged: a protected one opens
        // whole or not at all.
        lblProtected->setText(QStringLiteral("The message is damaged and not protected."));
    }
    // A repaired message is the one written, proven: it is shown without a question, and the repair is said.
    if (!adding && shown.outcome == protection::Outcome::Repaired)
        showNoteLine(*lblRepaired, QString::fromStdU16String(text::repairedText(shown.reading.repairs)),
                     twipsToPixelsY(RepairedRect.height()),
                     {cmdOK, cmdCancel, cmdEdit, cmdRemove, cmdInfo, shpLength[0], shpLength[1]});
    const QString message = loadedMessage(text::withCrLfBreaks(shown.message), txtMessage->maxLength());

    setEngineText(*txtMessage, message.toStdU16String());
    txtMessage_Change();
    if (!adding) {
        SetEditMode(false);
        setWindowTitle(QStringLiteral("View Hidden Message"));
        cmdCancel->setText(QStringLiteral("Close"));
    }
    return true;
}

void MsgDlg::SetEditMode(bool Editing) {
    cmdEdit->setVisible(!Editing);
    cmdRemove->setVisible(!Editing);
    cmdInfo->setVisible(!Editing);
    lblLength->setVisible(Editing);
    chkProtect->setVisible(Editing);
    lblProtected->setVisible(!Editing);
    lblRepaired->setVisible(!Editing && !lblRepaired->text().isEmpty());
    shpLength[0]->setVisible(Editing);
    shpLength[1]->setVisible(Editing);
    cmdOK->setVisible(Editing);
    txtMessage->setReadOnly(!Editing);
    // Read-only, the box still shows a caret and lets the user select and copy.
    if (!Editing)
        txtMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = txtMessage->palette();
    colours.setColor(QPalette::Base, Editing ? windowBackground() : buttonFace());
    txtMessage->setPalette(colours);
}

void MsgDlg::txtMessage_Change() {
    const protection::Plan planned =
        protection::plan(boxText(*txtMessage).toStdU16String(), AvailableBits, {.protect = chkProtect->isChecked()});
    const bool fits = planned.fits;
    lblLength->setText(QString::fromStdU16String(text::fitText(
        planned.empty, planned.bitsNeeded, AvailableBits,
        [](std::int64_t number) { return groupedNumber(number).toStdU16String(); }, planned.protectedFits)));
    lblLength->adjustSize();

    shpLength[0]->setFillColour(fits ? GreenLit : buttonFace());
    shpLength[1]->setFillColour(fits ? buttonFace() : RedLit);
    shpLength[0]->setAccessibleValue(fits ? QStringLiteral("Green: the message fits") : QStringLiteral("Off"));
    shpLength[1]->setAccessibleValue(fits ? QStringLiteral("Off") : QStringLiteral("Red: the message does not fit"));
    shpLength[0]->setBorderColour(fits ? GreenLitBorder : greyText());
    shpLength[1]->setBorderColour(fits ? greyText() : RedLitBorder);
    cmdOK->setEnabled(fits);
}

std::optional<protection::Shown> MsgDlg::openProtected() {
    std::optional<protection::Shown> opened;
    std::exception_ptr failure;
    // A wrong passphrase is said so, and asked for again in the same window; only Cancel gives up.
    const auto opens = [&](const protection::SecretBytes& passphrase) {
        try {
            const WaitCursor busy;
            opened = protection::show(engine_.reading(),
                                      [&passphrase]() -> const protection::SecretBytes& { return passphrase; });
        } catch (const std::exception&) {
            failure = std::current_exception();
            return true; // no passphrase would do better
        }
        const bool unopened = opened->outcome == protection::Outcome::WrongPassphrase ||
                              opened->outcome == protection::Outcome::DamagedUnopened;
        if (unopened)
            showMessage(QString::fromStdU16String(text::wrongPassphraseSentence()), MessageIcon::Warning);
        return !unopened;
    };
    // The prompt takes the passphrase into locked memory, which may fail as the opening may.
    try {
        if (!desktop().askPassphrase(PassphraseAsking::Once, opens))
            return std::nullopt;
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        showFailure(EngineTask::View, error);
        return std::nullopt;
    }
    return opened;
}

void MsgDlg::txtMessage_LostFocus() {
    const QString text = boxText(*txtMessage);
    const QString trimmed = withoutOuterSpaces(text);
    if (trimmed != text)
        txtMessage->setPlainText(trimmed);
}

void MsgDlg::cmdOK_Click() {
    const QString message = boxText(*txtMessage);
    if (chkProtect->isChecked()) {
        storeProtected(message);
        return;
    }
    const protection::Plan planned = protection::plan(message.toStdU16String(), AvailableBits);
    if (!planned.uncarried.empty()) {
        const QString named = QStringLiteral("This message holds characters that cannot be hidden: %1.\n\n")
                                  .arg(QString::fromStdU16String(planned.uncarried));
        // A protected message carries any character: offered where it fits.
        const bool protectable = planned.protectedFits;
        const MessageAnswer answer =
            protectable ? showMessage(named + QStringLiteral("Protecting the message with a passphrase keeps them. Do "
                                                             "you want to protect it?\n\nNo hides the message "
                                                             "without them."),
                                      MessageIcon::Warning, MessageButtons::YesNoCancel)
                        : showMessage(named + QStringLiteral("Do you want to hide the message without them?"),
                                      MessageIcon::Warning, MessageButtons::YesNo);
        if (protectable && answer == MessageAnswer::Yes) {
            chkProtect->setChecked(true);
            storeProtected(message);
            return;
        }
        if (answer == (protectable ? MessageAnswer::Cancel : MessageAnswer::No)) {
            txtMessage->setFocus();
            return;
        }
    }
    try {
        engine_.SetMessage(planned.message);
    } catch (const std::exception& failure) {
        // The main window's text box, the master copy of the cover text, keeps its text.
        reject();
        showFailure(EngineTask::Add, failure);
        return;
    }
    done(Stored);
}

void MsgDlg::storeProtected(const QString& message) {
    try {
        const std::optional<protection::SecretBytes> passphrase =
            desktop().askPassphrase(PassphraseAsking::Twice, [](const protection::SecretBytes&) { return true; });
        if (!passphrase) {
            txtMessage->setFocus();
            return;
        }
        const WaitCursor busy;
        engine_.SetMessage(protection::sealMessage(message.toStdU16String(), *passphrase));
    } catch (const std::exception& failure) {
        reject();
        showFailure(EngineTask::Add, failure);
        return;
    }
    done(Stored);
}

void MsgDlg::cmdEdit_Click() {
    setWindowTitle(QStringLiteral("Edit Message"));
    cmdOK->setText(QStringLiteral("Update Message"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    SetEditMode(true);
    txtMessage->setFocus();
    // The selection keeps its start and takes the text's length, which reaches the end of the text from anywhere.
    QTextCursor cursor = txtMessage->textCursor();
    cursor.setPosition(cursor.selectionStart());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    txtMessage->setTextCursor(cursor);
}

void MsgDlg::cmdRemove_Click() {
    done(Removed);
}

void MsgDlg::cmdCancel_Click() {
    close();
}

void MsgDlg::cmdInfo_Click() {
    MsgInfo info(engine_, programIcon(), this);
    info.Form_Load();
    info.exec();
}

// Opens centred on the owner's frame, title bars included.
void MsgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(*this);
}

bool MsgDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only a move of the focus within the dialog leaves the box; switching windows or opening its menu does not.
    if (watched == txtMessage && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtMessage_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void MsgDlg::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace hushlattice::ui
