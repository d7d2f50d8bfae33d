#include "ui/MsgDlg.h"

#include "hushlattice/MessageCost.h"
#include "protection/Protection.h"
#include "tests/ui/WindowTest.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "ui/MainForm.h"
#include "ui/MsgInfo.h"
#include "ui/Placement.h"
#include "ui/Shapes.h"
#include "ui/SystemColours.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

const QString kNotLongEnough =
    QStringLiteral("The text you have supplied is not long enough to conceal a hidden message.");
const QString kNoMessage = QStringLiteral("This piece of text does not appear to contain a hidden message.");
const QString kCorruptQuestion =
    QStringLiteral("This message appears to be badly corrupt. This may be because the text has been altered since the "
                   "message was encoded, or the text may never have been intended to contain a message in the first "
                   "place.\n\nDo you want to try and display the message anyway?");
const QString kLostMessage =
    QStringLiteral("This message appears to be badly corrupt. This may be because the text has been altered since the "
                   "message was encoded, or the text may never have been intended to contain a message in the first "
                   "place.\nThe message is damaged: its check was found in the text, but the message itself could not "
                   "be read.");
const QString kObliterated = QStringLiteral("The hidden message has been successfully obliterated.");
const QString kNothingHidden = QStringLiteral("Nothing in this message can be hidden");
const QString kNothingHiddenUnprotected =
    QStringLiteral("Nothing in this message can be hidden unless it is protected");
const QString kNoMemory =
    QStringLiteral("Sorry, there was not enough memory to add the hidden message.\nTry using a shorter piece of text.");

// Hidden streams written digit by digit: the message Hi with a wrong check digit (2 is right), and a message of
// two spaces (code 1, "100") with its right check digit.
constexpr std::string_view kCorruptHi = "0"
                                        "120012"
                                        "000"
                                        "3";
// The message Hi without its terminator and check digit, in a text that ends there: a text cut short.
constexpr std::string_view kCutShortHi = "0"
                                         "120012";
// A message block of which nothing reads (every digit 3, no start digit), then the three 0 and the integrity tag of
// Hi: a message was written and is lost past any repair.
constexpr std::string_view kLostHi = "33333333333"
                                     "000"
                                     "0002202020022020"
                                     "2312303023222330";
constexpr std::string_view kTwoSpaces = "0"
                                        "100100"
                                        "000"
                                        "2";

// A line of two-letter words with the given number of single-space gaps: 2 bits of room each.
QString cover(int gaps) {
    QString text = QStringLiteral("ab");
    for (int i = 0; i < gaps; ++i)
        text += QStringLiteral(" ab");
    return text;
}

// A cover whose first gaps carry the digits, one a gap of digit + 1 spaces.
QString coverOfGaps(std::string_view digits, int gaps) {
    QString text = QStringLiteral("ab");
    for (int i = 0; i < gaps; ++i) {
        const auto gap = static_cast<std::size_t>(i);
        const int width = gap < digits.size() ? digits[gap] - '0' + 1 : 1;
        text += QString(width, QLatin1Char(' ')) + QStringLiteral("ab");
    }
    return text;
}

// A cover whose first gaps carry the stream's digits, each digit written into two gaps.
QString coverCarrying(std::string_view stream, int gaps) {
    std::string doubled;
    for (const char digit : stream)
        doubled.append(2, digit);
    return coverOfGaps(doubled, gaps);
}

// The gaps of the message Hi with its right check digit, one gap of its start digit lost: the pairs after it are
// back in step and the check digit passes, but the reading counts the disagreeing pair in the message.
constexpr std::string_view kDamagedHi = "0"
                                        "112200"
                                        "001122"
                                        "000000"
                                        "22";

// A cover in which the engine has hidden the message (LF line breaks in both); the gaps must take its whole block,
// or it reads as a text cut short.
QString coverWith(const QString& message, int gaps) {
    engine::HushLatticeText writer;
    writer.SetMainText(text::withCrLfBreaks(cover(gaps).toStdU16String()));
    writer.SetMessage(text::withCrLfBreaks(message.toStdU16String()));
    return QString::fromStdU16String(text::withLfBreaks(writer.MainText()));
}

// The text with one space more in its gap at index (counted from 0), as a careless edit leaves it.
QString widenedGap(QString text, int index) {
    int gap = -1;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (text[at] == QLatin1Char(' ') && text[at - 1] != QLatin1Char(' ') && ++gap == index) {
            text.insert(at, QLatin1Char(' '));
            break;
        }
    }
    return text;
}

const QString kRepairedGap =
    QStringLiteral("The message was damaged and has been repaired: 1 gap changed, near line 1.");

QString messageIn(const QString& text) {
    engine::HushLatticeText reader;
    reader.SetMainText(text::withCrLfBreaks(text.toStdU16String()));
    return QString::fromStdU16String(text::withLfBreaks(reader.Message()));
}

QString letters(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(char('a' + i % 26));
    return text;
}

} // namespace

class MsgDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void opens_data();
    void opens();
    void modes_data();
    void modes();
    void longMessageIsCut_data();
    void longMessageIsCut();
    void lengthIndicator_data();
    void lengthIndicator();
    void typingLimit_data();
    void typingLimit();
    void opensModalAndEnterStartsANewLine();
    void leavingTheBoxTrimsItsSpaces();
    void editThenUpdateMessage();
    void removeTakesTheMessageOut();
    void infoOpensOverTheDialog();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void roundTripThroughTheWindows();
    void aMessageShownAsFittingReadsBackWhole_data();
    void aMessageShownAsFittingReadsBackWhole();
    void theDialogAndTheInformationWindowCountTheSame();
    void uncarriedCharactersAreNamedBeforeHiding_data();
    void uncarriedCharactersAreNamedBeforeHiding();
    void noMemoryToStoreTheMessageIsReported();
    void failuresAreNamedForWhatTheyAre_data();
    void failuresAreNamedForWhatTheyAre();
    void placedCentredOnTheOwnersFrame_data();
    void placedCentredOnTheOwnersFrame();
    void aFrameReadWhileItIsBuiltIsNotTaken_data();
    void aFrameReadWhileItIsBuiltIsNotTaken();
    void protectBoxSitsBelowTheMessageBox();
    void lengthIndicatorCountsTheProtectedCost();
    void protectedRoundTripThroughTheWindows();
    void aWrongPassphraseIsAskedForAgain_data();
    void aWrongPassphraseIsAskedForAgain();
    void aProtectedMessageOfOnlySpacesIsNoMessage();
    void viewSaysWhetherTheMessageIsProtected_data();
    void viewSaysWhetherTheMessageIsProtected();
    void viewSaysWhatARepairSetRight_data();
    void viewSaysWhatARepairSetRight();
    void aPasteCutToTheLimitSaysSo_data();
    void aPasteCutToTheLimitSaysSo();
    void theMessageBoxHasItsLabelAndName();
    void lampsSayWhatTheyShow_data();
    void lampsSayWhatTheyShow();
    void cancellingThePassphraseKeepsTheDialogOpen();
    void editKeepsTheProtectionAndAsksAgain();
    void addingOverAProtectedMessageStartsEmptyAndProtected();

private:
    // The main window's hand-over: the text into the engine, then the dialog built in its mode and loaded, but not
    // shown. Null when it refused to open.
    MsgDlg* load(const QString& text, bool adding) {
        env->engine.SetMainText(text::withCrLfBreaks(text.toStdU16String()));
        loaded =
            std::make_unique<MsgDlg>(env->engine, adding ? MsgDlg::Mode::Adding : MsgDlg::Mode::Viewing, form.get());
        return loaded->Form_Load() ? loaded.get() : nullptr;
    }
    // Presses a main window button and runs `inside` while the dialog it opens is up; false when none opened.
    bool whileOpen(const char* mainButton, const std::function<void(MsgDlg&)>& inside);

    QPushButton* mainButton(const char* name) const { return form->findChild<QPushButton*>(QLatin1String(name)); }
    static QPushButton* button(MsgDlg& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    static QPlainTextEdit* messageBox(MsgDlg& dialog) {
        return dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtMessage"));
    }
    static QCheckBox* protectBox(MsgDlg& dialog) { return dialog.findChild<QCheckBox*>(QStringLiteral("chkProtect")); }
    static QLabel* lengthLine(MsgDlg& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("lblLength")); }
    // A cover text with the message hidden in it, protected with the passphrase.
    static QString coverProtecting(const QString& message, const std::string& passphrase, int gaps) {
        engine::HushLatticeText writer;
        writer.SetMainText(text::withCrLfBreaks(cover(gaps).toStdU16String()));
        writer.SetMessage(protection::seal(
            QString::fromStdU16String(text::withCrLfBreaks(message.toStdU16String())).toUtf8().toStdString(),
            protection::SecretBytes(passphrase)));
        return QString::fromStdU16String(text::withLfBreaks(writer.MainText()));
    }
    // The plaintext of the protected message hidden in text, opened with the passphrase; nothing when it does not
    // open.
    static std::optional<QString> openedIn(const QString& text, const std::string& passphrase) {
        engine::HushLatticeText reader;
        reader.SetMainText(text::withCrLfBreaks(text.toStdU16String()));
        const auto plaintext = protection::open(reader.Message(), protection::SecretBytes(passphrase));
        if (!plaintext)
            return std::nullopt;
        return QString::fromStdU16String(text::withLfBreaks(QString::fromUtf8(*plaintext).toStdU16String()));
    }
    static Shape* lamp(MsgDlg& dialog, int index) {
        return dialog.findChild<Shape*>(QStringLiteral("shpLength%1").arg(index));
    }

    void openMainForm() {
        form = std::make_unique<MainForm>(env->engine);
        form->Form_Load();
        txtMain = form->findChild<QPlainTextEdit*>(QStringLiteral("txtMain"));
    }
    bool dialogOpen() const { return form->findChild<MsgDlg*>() != nullptr; }

    // Long enough for a test to act in the dialog first.
    static constexpr int kCloserInterval = 5000;
    std::unique_ptr<WindowTestEnvironment> env;
    FakeDesktop* fake = nullptr;
    std::unique_ptr<MainForm> form;
    std::unique_ptr<MsgDlg> loaded; // built by load()
    QPlainTextEdit* txtMain = nullptr;
};

void MsgDlgTest::init() {
    env = std::make_unique<WindowTestEnvironment>(kCloserInterval);
    fake = &env->desktop;
    openMainForm();
}

void MsgDlgTest::cleanup() {
    loaded.reset();
    form.reset();
    env.reset();
}

bool MsgDlgTest::whileOpen(const char* name, const std::function<void(MsgDlg&)>& inside) {
    bool fired = false;
    bool opened = false;
    env->modalCloser.restart(); // a full interval for the test to act
    QTimer::singleShot(0, this, [&] {
        fired = true;
        if (auto* dialog = qobject_cast<MsgDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            inside(*dialog);
        }
    });
    mainButton(name)->click();
    return QTest::qWaitFor([&] { return fired; }) && opened;
}

void MsgDlgTest::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("caption");
    const QString title = QStringLiteral("HushLattice");
    QTest::addRow("adding, 14 bits") << cover(7) << true << kNotLongEnough << MessageIcon::Information
                                     << MessageButtons::Ok << title;
    QTest::addRow("viewing, 14 bits") << cover(7) << false << kNotLongEnough << MessageIcon::Information
                                      << MessageButtons::Ok << title;
    QTest::addRow("viewing, 16 bits without a message")
        << cover(8) << false << kNoMessage << MessageIcon::Information << MessageButtons::Ok << title;
    QTest::addRow("viewing, a message of spaces only") << coverCarrying(kTwoSpaces, 40) << false << kNoMessage
                                                       << MessageIcon::Information << MessageButtons::Ok << title;
    QTest::addRow("viewing, corrupt, answered No")
        << coverCarrying(kCorruptHi, 40) << false << kCorruptQuestion << MessageIcon::Warning << MessageButtons::YesNo
        << QStringLiteral("Warning");
    QTest::addRow("viewing, damaged with its check passing, answered No")
        << coverOfGaps(kDamagedHi, 40) << false << kCorruptQuestion << MessageIcon::Warning << MessageButtons::YesNo
        << QStringLiteral("Warning");
    QTest::addRow("viewing, cut short before its check, answered No")
        << coverCarrying(kCutShortHi, 2 * int(kCutShortHi.size())) << false << kCorruptQuestion << MessageIcon::Warning
        << MessageButtons::YesNo << QStringLiteral("Warning");
    // Nothing to show: the dialog says why, and offers nothing.
    QTest::addRow("viewing, lost before its check")
        << coverCarrying(kLostHi, 100) << false << kLostMessage << MessageIcon::Warning << MessageButtons::Ok
        << QStringLiteral("Warning");
}

// Each refusal shows one box and closes the dialog before it is ever shown.
void MsgDlgTest::refusals() {
    QFETCH(QString, text);
    QFETCH(bool, adding);
    QFETCH(QString, message);
    QFETCH(MessageIcon, icon);
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, caption);
    txtMain->setPlainText(text);
    fake->answer = MessageAnswer::No;

    QVERIFY(!whileOpen(adding ? "cmdEncode" : "cmdDecode", [](MsgDlg&) {}));

    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, message);
    QCOMPARE(fake->messages[0].icon, icon);
    QCOMPARE(fake->messages[0].buttons, buttons);
    QCOMPARE(fake->messages[0].caption, caption);
    QVERIFY(!dialogOpen());
    QCOMPARE(txtMain->toPlainText(), text);
}

void MsgDlgTest::opens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("asked");
    QTest::addRow("adding, 16 bits") << cover(8) << true << QString() << QStringList();
    QTest::addRow("adding to a sound message")
        << coverWith(QStringLiteral("meet at noon"), 100) << true << QStringLiteral("meet at noon") << QStringList();
    QTest::addRow("adding to a corrupt message") << coverCarrying(kCorruptHi, 40) << true << QString() << QStringList();
    QTest::addRow("adding to a lost message") << coverCarrying(kLostHi, 100) << true << QString() << QStringList();
    QTest::addRow("viewing a message with a line break")
        << coverWith(QStringLiteral("meet\nat noon"), 100) << false << QStringLiteral("meet\nat noon") << QStringList();
    QTest::addRow("viewing, corrupt, answered Yes")
        << coverCarrying(kCorruptHi, 40) << false << QStringLiteral("Hi") << QStringList{kCorruptQuestion};
    QTest::addRow("adding to a damaged message") << coverOfGaps(kDamagedHi, 40) << true << QString() << QStringList();
    QTest::addRow("viewing, damaged with its check passing, answered Yes")
        << coverOfGaps(kDamagedHi, 40) << false << QStringLiteral("Hi") << QStringList{kCorruptQuestion};
    QTest::addRow("viewing, repaired, asked nothing") << widenedGap(coverWith(QStringLiteral("meet at noon"), 800), 1)
                                                      << false << QStringLiteral("meet at noon") << QStringList();
    QTest::addRow("adding to a repaired message") << widenedGap(coverWith(QStringLiteral("meet at noon"), 800), 1)
                                                  << true << QStringLiteral("meet at noon") << QStringList();
    QTest::addRow("viewing, cut short before its check, answered Yes")
        << coverCarrying(kCutShortHi, 2 * int(kCutShortHi.size())) << false << QStringLiteral("Hi")
        << QStringList{kCorruptQuestion};
}

void MsgDlgTest::opens() {
    QFETCH(QString, text);
    QFETCH(bool, adding);
    QFETCH(QString, shown);
    QFETCH(QStringList, asked);
    fake->answer = MessageAnswer::Yes;

    MsgDlg* dialog = load(text, adding);

    QVERIFY(dialog);
    QStringList boxes;
    for (const FakeDesktop::Message& message : fake->messages)
        boxes << message.text;
    QCOMPARE(boxes, asked);
    QCOMPARE(boxText(*messageBox(*dialog)), shown);
    QCOMPARE(dialog->windowTitle(),
             adding ? QStringLiteral("Add Hidden Message") : QStringLiteral("View Hidden Message"));
    QCOMPARE(messageBox(*dialog)->isReadOnly(), !adding);
}

void MsgDlgTest::modes_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::addRow("add") << true << false << QStringLiteral("Add Hidden Message") << QStringLiteral("Add message")
                         << QStringLiteral("Cancel");
    QTest::addRow("view") << false << false << QStringLiteral("View Hidden Message") << QStringLiteral("Add message")
                          << QStringLiteral("Close");
    QTest::addRow("edit") << false << true << QStringLiteral("Edit Message") << QStringLiteral("Update Message")
                          << QStringLiteral("Cancel");
}

void MsgDlgTest::modes() {
    QFETCH(bool, adding);
    QFETCH(bool, edit);
    QFETCH(QString, caption);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    MsgDlg* dialog = load(coverWith(QStringLiteral("hello there"), 80), adding);
    QVERIFY(dialog);
    if (edit)
        button(*dialog, "cmdEdit")->click();

    const bool editable = adding || edit;
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(button(*dialog, "cmdOK")->text(), ok);
    QCOMPARE(button(*dialog, "cmdCancel")->text(), cancel);
    QPlainTextEdit* box = messageBox(*dialog);
    QCOMPARE(box->isReadOnly(), !editable);
    QCOMPARE(box->palette().color(QPalette::Base), editable ? windowBackground() : buttonFace());
    // Read-only, the box still lets the user move a caret and select.
    QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    for (QWidget* shown : {static_cast<QWidget*>(dialog->findChild<QLabel*>(QStringLiteral("lblLength"))),
                           static_cast<QWidget*>(lamp(*dialog, 0)), static_cast<QWidget*>(lamp(*dialog, 1)),
                           static_cast<QWidget*>(button(*dialog, "cmdOK"))})
        QVERIFY2(shown->isHidden() == !editable, qPrintable(shown->objectName()));
    for (const char* name : {"cmdEdit", "cmdRemove", "cmdInfo"})
        QVERIFY2(button(*dialog, name)->isHidden() == editable, name);
    QVERIFY(!button(*dialog, "cmdCancel")->isHidden());
    QCOMPARE(dialog->focusWidget(), box);
    // Edit selects the whole message, the caret having been at its start.
    QCOMPARE(box->textCursor().selectedText(), edit ? QStringLiteral("hello there") : QString());
}

void MsgDlgTest::longMessageIsCut_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addRow("1100 letters") << letters(1100) << letters(1024);
    // A line break is two characters, CR LF; the cut would keep only its CR.
    QTest::addRow("a line break across the cut") << letters(1023) + QLatin1Char('\n') + letters(50) << letters(1023);
    QTest::addRow("a line break before the cut")
        << letters(1022) + QLatin1Char('\n') + letters(50) << letters(1022) + QLatin1Char('\n');
}

void MsgDlgTest::longMessageIsCut() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const QString text = coverWith(message, 7000);
    QCOMPARE(messageIn(text), message);
    MsgDlg* dialog = load(text, false);
    QVERIFY(dialog);
    QCOMPARE(boxText(*messageBox(*dialog)), shown);
}

void MsgDlgTest::lengthIndicator_data() {
    QTest::addColumn<int>("gaps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("fits");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString uses = QStringLiteral("This message uses %1% of the available space");
    const QString exceeds = QStringLiteral("This message exceeds the available space by %1%");
    // P = the whole part of (the message block's bits x 100 / bits available + 0.999). The block is the message's
    // start digit and characters and its terminator and check digit: a letter costs 12 bits, a symbol 20, a line
    // break 12, and the message 20 more.
    QTest::addRow("empty") << 8 << QString() << english << QStringLiteral("(No message entered)") << false;
    QTest::addRow("spaces only") << 8 << QStringLiteral("   ") << english << QStringLiteral("(No message entered)")
                                 << false;
    QTest::addRow("nothing that can be carried") << 8 << QStringLiteral("\t") << english << kNothingHidden << false;
    QTest::addRow("only characters outside the code page")
        << 80 << QStringLiteral("\u03B1\u03B2 \U0001F600") << english << kNothingHidden << false;
    // Protected, every character is carried: said where the protected message would fit.
    QTest::addRow("only characters outside the code page, room to protect them")
        << 2000 << QStringLiteral("\u03B1\u03B2 \U0001F600") << english << kNothingHiddenUnprotected << false;
    QTest::addRow("only Chinese, room to protect it")
        << 2000 << QStringLiteral("\u4F60\u597D") << english << kNothingHiddenUnprotected << false;
    QTest::addRow("P = 100, the block just fits") << 16 << QStringLiteral("a") << english << uses.arg(100) << true;
    QTest::addRow("the characters fit, the terminator and check digit do not")
        << 8 << QStringLiteral("a") << english << exceeds.arg(100) << false;
    QTest::addRow("the block two bits short") << 15 << QStringLiteral("a") << english << exceeds.arg(7) << false;
    QTest::addRow("spaces at either end not counted")
        << 16 << QStringLiteral("  a  ") << english << uses.arg(100) << true;
    QTest::addRow("a line break counts as CR LF") << 28 << QStringLiteral("a\nb") << english << uses.arg(100) << true;
    QTest::addRow("P = 101") << 111 << letters(17) << english << exceeds.arg(1) << false;
    QTest::addRow("P = 1234") << 12 << letters(23) << english << exceeds.arg(QStringLiteral("1,134")) << false;
    QTest::addRow("P = 1234, German locale") << 12 << letters(23) << QLocale(QLocale::German, QLocale::Germany)
                                             << exceeds.arg(QStringLiteral("1.134")) << false;
    // 40 x 100 / 3998 = 1.0005: the fraction is below 0.001, so P stays at 1.
    QTest::addRow("a share just above a whole percent")
        << 1999 << QStringLiteral("!") << english << uses.arg(1) << true;
}

void MsgDlgTest::lengthIndicator() {
    QFETCH(int, gaps);
    QFETCH(QString, message);
    QFETCH(QLocale, locale);
    QFETCH(QString, label);
    QFETCH(bool, fits);
    QLocale::setDefault(locale);
    MsgDlg* dialog = load(cover(gaps), true);
    QVERIFY(dialog);

    messageBox(*dialog)->setPlainText(QStringLiteral("something else"));
    messageBox(*dialog)->setPlainText(message);

    const auto* lblLength = dialog->findChild<QLabel*>(QStringLiteral("lblLength"));
    QCOMPARE(lblLength->text(), label);
    QVERIFY(lblLength->width() >= lblLength->fontMetrics().horizontalAdvance(label));
    QVERIFY(lblLength->geometry().right() < dialog->width());
    QCOMPARE(button(*dialog, "cmdOK")->isEnabled(), fits);
    const QColor green = fits ? QColor(0, 255, 0) : buttonFace();
    const QColor greenBorder = fits ? QColor(0, 128, 0) : greyText();
    const QColor red = fits ? buttonFace() : QColor(255, 0, 0);
    const QColor redBorder = fits ? greyText() : QColor(128, 0, 0);
    QCOMPARE(lamp(*dialog, 0)->fillColour(), green);
    QCOMPARE(lamp(*dialog, 0)->borderColour(), greenBorder);
    QCOMPARE(lamp(*dialog, 1)->fillColour(), red);
    QCOMPARE(lamp(*dialog, 1)->borderColour(), redBorder);
    // The lit lamp is drawn as a filled circle: its colour at the centre, the dialog's in the corners.
    const QImage lit = lamp(*dialog, fits ? 0 : 1)->grab().toImage();
    QCOMPARE(lit.pixelColor(lit.rect().center()), fits ? green : red);
    QCOMPARE(lit.pixelColor(0, 0), dialog->palette().color(QPalette::Window));
}

void MsgDlgTest::typingLimit_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected"); // characters selected at the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    QTest::addRow("typing stops at the limit")
        << letters(1020) << 0 << QStringLiteral("wxyz12") << QString() << letters(1020) + QStringLiteral("wxyz");
    QTest::addRow("a line break needs room for two")
        << letters(1023) << 0 << QStringLiteral("\n") << QString() << letters(1023);
    QTest::addRow("a line break that fits")
        << letters(1022) << 0 << QStringLiteral("\n") << QString() << letters(1022) + QLatin1Char('\n');
    QTest::addRow("typing over a selection in a full box")
        << letters(1024) << 2 << QStringLiteral("XY") << QString() << letters(1022) + QStringLiteral("XY");
    QTest::addRow("pasting is cut to the room")
        << letters(1020) << 0 << QString() << QStringLiteral("xy\r\nzw") << letters(1020) + QStringLiteral("xy\n");
    QTest::addRow("pasting over a selection")
        << letters(1024) << 4 << QString() << QStringLiteral("1234567") << letters(1020) + QStringLiteral("1234");
}

void MsgDlgTest::typingLimit() {
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    MsgDlg* dialog = load(cover(40), true);
    QVERIFY(dialog);
    QPlainTextEdit* box = messageBox(*dialog);
    box->setPlainText(start);
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, selected);
    box->setTextCursor(cursor);

    for (const QChar c : typed) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClicks(box, QString(c));
    }
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
    }

    QCOMPARE(boxText(*box), result);
}

void MsgDlgTest::opensModalAndEnterStartsANewLine() {
    txtMain->setPlainText(cover(100));
    QString typed;
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.parentWidget(), form.get());
        QPlainTextEdit* box = messageBox(dialog);
        QCOMPARE(dialog.focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("meet"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("at noon"));
        QVERIFY(dialog.isVisible());
        typed = boxText(*box);
        button(dialog, "cmdOK")->click();
    }));
    QCOMPARE(typed, QStringLiteral("meet\nat noon"));
    QCOMPARE(QString::fromStdU16String(text::withLfBreaks(env->engine.Message())), typed);
    QCOMPARE(messageIn(txtMain->toPlainText()), typed);
    QVERIFY(!dialogOpen());
}

void MsgDlgTest::leavingTheBoxTrimsItsSpaces() {
    MsgDlg* dialog = load(cover(80), true);
    QVERIFY(dialog);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QPlainTextEdit* box = messageBox(*dialog);
    box->setFocus();
    box->setPlainText(QStringLiteral("  two\nlines  "));
    const QString label = dialog->findChild<QLabel*>(QStringLiteral("lblLength"))->text();

    QTest::keyClick(box, Qt::Key_Tab);

    // The check box under the message box is next in the order of the Tab key.
    QCOMPARE(QApplication::focusWidget(), protectBox(*dialog));
    QCOMPARE(boxText(*box), QStringLiteral("two\nlines"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblLength"))->text(), label);
}

void MsgDlgTest::editThenUpdateMessage() {
    txtMain->setPlainText(coverWith(QStringLiteral("old words"), 80));
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        button(dialog, "cmdEdit")->click();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Message"));
        // The whole message is selected: typing replaces it.
        QTest::keyClicks(messageBox(dialog), QStringLiteral("new words"));
        button(dialog, "cmdOK")->click();
    }));
    QVERIFY(!dialogOpen());
    QCOMPARE(messageIn(txtMain->toPlainText()), QStringLiteral("new words"));
    QCOMPARE(txtMain->toPlainText().simplified(), cover(80));
}

void MsgDlgTest::removeTakesTheMessageOut() {
    txtMain->setPlainText(coverWith(QStringLiteral("gone soon"), 80));
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) { button(dialog, "cmdRemove")->click(); }));
    QVERIFY(!dialogOpen());
    QCOMPARE(txtMain->toPlainText(), cover(80));
    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, kObliterated);
}

void MsgDlgTest::infoOpensOverTheDialog() {
    txtMain->setPlainText(coverWith(QStringLiteral("look closer"), 80));
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        QWidget* owner = nullptr;
        QTimer::singleShot(0, this, [&] {
            if (auto* info = qobject_cast<MsgInfo*>(QApplication::activeModalWidget())) {
                owner = info->parentWidget();
                info->close();
            }
        });
        button(dialog, "cmdInfo")->click();
        QCOMPARE(owner, &dialog);
        QVERIFY(dialog.isVisible());
        button(dialog, "cmdCancel")->click();
    }));
    QVERIFY(!dialogOpen());
}

void MsgDlgTest::cancelChangesNothing_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("way");
    QTest::addRow("Cancel") << true << QStringLiteral("cmdCancel");
    QTest::addRow("Close") << false << QStringLiteral("cmdCancel");
    QTest::addRow("Esc while adding") << true << QStringLiteral("Esc");
    QTest::addRow("Esc while viewing") << false << QStringLiteral("Esc");
    QTest::addRow("Cancel after Edit") << false << QStringLiteral("edit, then cmdCancel");
    QTest::addRow("the close box") << true << QStringLiteral("close box");
}

void MsgDlgTest::cancelChangesNothing() {
    QFETCH(bool, adding);
    QFETCH(QString, way);
    const QString text = coverWith(QStringLiteral("keep me"), 80);
    txtMain->setPlainText(text);

    QVERIFY(whileOpen(adding ? "cmdEncode" : "cmdDecode", [&](MsgDlg& dialog) {
        if (way.startsWith(QLatin1String("edit")))
            button(dialog, "cmdEdit")->click();
        QPlainTextEdit* box = messageBox(dialog);
        box->setPlainText(QStringLiteral("changed"));
        if (way == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (way == QLatin1String("close box"))
            dialog.close();
        else
            button(dialog, "cmdCancel")->click();
    }));

    QVERIFY(!dialogOpen());
    QCOMPARE(QString::fromStdU16String(text::withLfBreaks(env->engine.Message())), QStringLiteral("keep me"));
    QCOMPARE(txtMain->toPlainText(), text);
    QVERIFY(fake->messages.empty());
}

// Type a cover text, hide a message with a line break in it, copy the text out, paste it into a fresh main window
// and read the message there.
void MsgDlgTest::roundTripThroughTheWindows() {
    const QString paragraph =
        QStringLiteral("The harbour lay quiet under a low grey sky while the boats rocked at their moorings and gulls "
                       "wheeled over the sheds, calling to each other above the nets that the fishermen had spread "
                       "out to dry on the stones.");
    for (int i = 0; i < 4; ++i) {
        QTest::keyClicks(txtMain, paragraph);
        QTest::keyClick(txtMain, Qt::Key_Return);
    }
    const QString prose = txtMain->toPlainText();
    QVERIFY(whileOpen("cmdEncode", [](MsgDlg& dialog) {
        QPlainTextEdit* box = messageBox(dialog);
        QTest::keyClicks(box, QStringLiteral("Meet me"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("at the mill."));
        QVERIFY(button(dialog, "cmdOK")->isEnabled());
        button(dialog, "cmdOK")->click();
    }));
    mainButton("cmdCopy")->click();
    QVERIFY(fake->clipboard);
    QVERIFY(*fake->clipboard != prose);
    QCOMPARE(fake->clipboard->simplified(), prose.simplified());

    openMainForm();
    mainButton("cmdPaste")->click();
    QString read;
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        read = boxText(*messageBox(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("View Hidden Message"));
        button(dialog, "cmdCancel")->click();
    }));
    QCOMPARE(read, QStringLiteral("Meet me\nat the mill."));
    QVERIFY(!env->engine.Corrupt);
    QVERIFY(fake->messages.empty());
}

void MsgDlgTest::aMessageShownAsFittingReadsBackWhole_data() {
    QTest::addColumn<int>("gaps");
    QTest::addColumn<bool>("fits");
    // "Meet at 7": 8 letters and spaces at 12 bits, a digit at 20, the start digit 4: 120 bits, and a block of 136.
    QTest::addRow("the block fills the room") << 68 << true;
    QTest::addRow("the room ends in the check digit") << 67 << false;
    QTest::addRow("the room ends in the terminator") << 62 << false;
}

// The lamp and OK promise only what reads back exactly.
void MsgDlgTest::aMessageShownAsFittingReadsBackWhole() {
    QFETCH(int, gaps);
    QFETCH(bool, fits);
    txtMain->setPlainText(cover(gaps));
    bool enabled = false;
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        QTest::keyClicks(messageBox(dialog), QStringLiteral("Meet at 7"));
        enabled = button(dialog, "cmdOK")->isEnabled();
        QCOMPARE(lamp(dialog, 0)->fillColour() == QColor(0, 255, 0), fits);
        if (enabled)
            button(dialog, "cmdOK")->click();
        else
            button(dialog, "cmdCancel")->click();
    }));
    QCOMPARE(enabled, fits);
    if (!fits)
        return;
    engine::HushLatticeText reader;
    reader.SetMainText(text::withCrLfBreaks(txtMain->toPlainText().toStdU16String()));
    QCOMPARE(QString::fromStdU16String(text::withLfBreaks(reader.Message())), QStringLiteral("Meet at 7"));
    QVERIFY(!reader.Corrupt);
    QCOMPARE(reader.ErrorCount, 0);
}

// The share that the length indicator shows and the information window's message share are one figure.
void MsgDlgTest::theDialogAndTheInformationWindowCountTheSame() {
    txtMain->setPlainText(coverWith(QStringLiteral("Meet at 7"), 100));
    QString indicator;
    QString information;
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        QTimer::singleShot(0, this, [&] {
            if (auto* info = qobject_cast<MsgInfo*>(QApplication::activeModalWidget())) {
                information = info->findChild<QLabel*>(QStringLiteral("lblInfo2"))->text();
                info->close();
            }
        });
        button(dialog, "cmdInfo")->click();
        button(dialog, "cmdEdit")->click();
        indicator = dialog.findChild<QLabel*>(QStringLiteral("lblLength"))->text();
        button(dialog, "cmdCancel")->click();
    }));
    // A block of 136 bits in a room of 200.
    QCOMPARE(information, QStringLiteral("136 bits  (68%)"));
    QCOMPARE(indicator, QStringLiteral("This message uses 68% of the available space"));
}

void MsgDlgTest::uncarriedCharactersAreNamedBeforeHiding_data() {
    QTest::addColumn<int>("gaps");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("hidden"); // the plain message read back; empty where it is protected
    QTest::addColumn<bool>("protectedMessage");
    const QString named = QStringLiteral("This message holds characters that cannot be hidden: '\u03B1' (U+03B1), "
                                         "'\u03B2' (U+03B2), '\U0001F600' (U+1F600).\n\n");
    const QString offer = named + QStringLiteral("Protecting the message with a passphrase keeps them. Do you want to "
                                                 "protect it?\n\nNo hides the message without them.");
    const QString without = named + QStringLiteral("Do you want to hide the message without them?");
    const QString cafe = QStringLiteral("Caf\u00E9");
    const QString old = QStringLiteral("old words");
    QTest::addRow("protected, keeping them") << 800 << MessageAnswer::Yes << offer << QString() << true;
    QTest::addRow("hidden without them") << 800 << MessageAnswer::No << offer << cafe << false;
    QTest::addRow("back to the message") << 800 << MessageAnswer::Cancel << offer << old << false;
    // Where a protected message would not fit, protecting is not offered.
    QTest::addRow("no room to protect, hidden without them") << 200 << MessageAnswer::Yes << without << cafe << false;
    QTest::addRow("no room to protect, back to the message") << 200 << MessageAnswer::No << without << old << false;
}

// Characters outside the code page cannot be hidden: OK names them, offers to protect the message, which carries
// any character, and otherwise asks before it hides the rest.
void MsgDlgTest::uncarriedCharactersAreNamedBeforeHiding() {
    QFETCH(int, gaps);
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, question);
    QFETCH(QString, hidden);
    QFETCH(bool, protectedMessage);
    const QString typed = QStringLiteral("Caf\u00E9 \u03B1\u03B2 \U0001F600 \u03B1");
    txtMain->setPlainText(coverWith(QStringLiteral("old words"), gaps));
    fake->answer = answer;
    fake->passphrases = {"tango delta"};
    bool stillOpen = false;
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        QPlainTextEdit* box = messageBox(dialog);
        box->selectAll();
        box->insertPlainText(typed);
        QVERIFY(button(dialog, "cmdOK")->isEnabled());
        button(dialog, "cmdOK")->click();
        stillOpen = dialog.isVisible();
        if (stillOpen)
            QCOMPARE(dialog.focusWidget(), box);
        dialog.close();
    }));

    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, question);
    QCOMPARE(fake->messages[0].icon, MessageIcon::Warning);
    QCOMPARE(fake->messages[0].buttons,
             question.endsWith(QStringLiteral("without them.")) ? MessageButtons::YesNoCancel : MessageButtons::YesNo);
    QCOMPARE(stillOpen, hidden == QStringLiteral("old words"));
    if (protectedMessage)
        QCOMPARE(openedIn(txtMain->toPlainText(), "tango delta"), typed);
    else
        QCOMPARE(messageIn(txtMain->toPlainText()), hidden);
}

// The engine has no memory to rewrite the text: a box says so, and the main window keeps its text.
void MsgDlgTest::noMemoryToStoreTheMessageIsReported() {
    const QString text = cover(100);
    txtMain->setPlainText(text);
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        QTest::keyClicks(messageBox(dialog), QStringLiteral("meet at noon"));
        env->platform->outOfMemory = true;
        button(dialog, "cmdOK")->click();
    }));
    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, kNoMemory);
    QCOMPARE(fake->messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(txtMain->toPlainText(), text);
    QVERIFY(!dialogOpen());
}

void MsgDlgTest::failuresAreNamedForWhatTheyAre_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("inPrompt"); // the passphrase prompt fails, rather than the engine
    QTest::addColumn<bool>("memory");   // an allocation fails, rather than something else
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageIcon>("icon");
    const QString noMemoryToView = QStringLiteral(
        "Sorry, there was not enough memory to view the hidden message.\nTry using a shorter piece of text.");
    const QString other = QStringLiteral("libsodium could not start, so no passphrase can be used");
    QTest::addRow("viewing, prompt out of memory") << false << true << true << noMemoryToView << MessageIcon::Warning;
    QTest::addRow("viewing, prompt fails") << false << true << false << other << MessageIcon::Error;
    QTest::addRow("adding, prompt out of memory") << true << true << true << kNoMemory << MessageIcon::Warning;
    QTest::addRow("adding, prompt fails") << true << true << false << other << MessageIcon::Error;
    QTest::addRow("adding, engine fails") << true << false << false << other << MessageIcon::Error;
}

// Only a failed allocation is reported as a lack of memory; any other failure shows its own text in an error box.
// Either way nothing escapes the dialog, the passphrase prompt included, and the main window keeps its text.
void MsgDlgTest::failuresAreNamedForWhatTheyAre() {
    QFETCH(bool, adding);
    QFETCH(bool, inPrompt);
    QFETCH(bool, memory);
    QFETCH(QString, text);
    QFETCH(MessageIcon, icon);
    const std::exception_ptr failure = memory ? std::make_exception_ptr(std::bad_alloc())
                                              : std::make_exception_ptr(std::runtime_error(text.toStdString()));
    const QString original = adding ? cover(800) : coverProtecting(QStringLiteral("Meet at seven"), "tango delta", 800);
    txtMain->setPlainText(original);
    fake->passphrases = {"tango delta", "tango delta"};
    if (inPrompt)
        fake->passphraseFailure = failure;
    const bool opened = whileOpen(adding ? "cmdEncode" : "cmdDecode", [&](MsgDlg& dialog) {
        protectBox(dialog)->setChecked(inPrompt);
        messageBox(dialog)->setPlainText(QStringLiteral("meet at noon"));
        if (!inPrompt)
            env->platform->failure = text.toStdString();
        button(dialog, "cmdOK")->click();
    });
    QCOMPARE(opened, adding);
    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, text);
    QCOMPARE(fake->messages[0].icon, icon);
    QCOMPARE(fake->messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(txtMain->toPlainText(), original);
    QVERIFY(!dialogOpen());
}

void MsgDlgTest::placedCentredOnTheOwnersFrame_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addRow("no frame") << QMargins();
    QTest::addRow("even borders") << QMargins(2, 2, 2, 2);
    QTest::addRow("a title bar") << QMargins(1, 20, 1, 4);
}

// Frame centre on frame centre, whatever the window manager draws around the two windows.
void MsgDlgTest::placedCentredOnTheOwnersFrame() {
    QFETCH(QMargins, frame);
    const QRect ownerFrame(100, 80, 489, 264);
    const QSize client(337, 102);
    const QPoint topLeft = centredClientPosition(ownerFrame, client, frame);
    const QRect dialogFrame = QRect(topLeft, client).marginsAdded(frame);
    QVERIFY(std::abs(dialogFrame.center().x() - ownerFrame.center().x()) <= 1);
    QVERIFY(std::abs(dialogFrame.center().y() - ownerFrame.center().y()) <= 1);

    txtMain->setPlainText(cover(80));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QRect opened;
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        opened = dialog.frameGeometry();
        dialog.close();
    }));
    QVERIFY(std::abs(opened.center().x() - form->frameGeometry().center().x()) <= 1);
    QVERIFY(std::abs(opened.center().y() - form->frameGeometry().center().y()) <= 1);
}

void MsgDlgTest::aFrameReadWhileItIsBuiltIsNotTaken_data() {
    QTest::addColumn<QMargins>("read");
    QTest::addColumn<QMargins>("frame");
    QTest::addRow("a title bar") << QMargins(1, 20, 1, 5) << QMargins(1, 20, 1, 5);
    QTest::addRow("no frame yet") << QMargins() << QMargins();
    // Read from a frame window not yet grown to the client's size: the margins eat the window.
    QTest::addRow("a frame still being built") << QMargins(1, 20, -486, -239) << QMargins();
    QTest::addRow("a negative left margin") << QMargins(-3, 20, 1, 5) << QMargins();
    QTest::addRow("margins larger than the window") << QMargins(1, 20, 1, 900) << QMargins();
}

// The owner's frame is the one centred on: margins that cannot be a frame's would centre the dialog on a corner.
void MsgDlgTest::aFrameReadWhileItIsBuiltIsNotTaken() {
    QFETCH(QMargins, read);
    QFETCH(QMargins, frame);
    QCOMPARE(plausibleFrame(QSize(487, 240), read), frame);
}

// The check box takes a row of its own under the message box; the controls below it move down by that row only.
void MsgDlgTest::protectBoxSitsBelowTheMessageBox() {
    MsgDlg* dialog = load(cover(400), true);
    QVERIFY(dialog);
    QCheckBox* box = protectBox(*dialog);
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Protect with a passphrase"));
    QVERIFY(!box->isChecked());
    QVERIFY(box->geometry().top() >= messageBox(*dialog)->geometry().bottom());
    QCOMPARE(box->geometry().left(), messageBox(*dialog)->geometry().left());
    QCOMPARE(lengthLine(*dialog)->y() - box->y(), twipsToPixelsY(300));
    QVERIFY(box->geometry().bottom() < lengthLine(*dialog)->y());
    QCOMPARE(button(*dialog, "cmdOK")->y(), twipsToPixelsY(1380));
    QCOMPARE(dialog->height(), twipsToPixelsY(1830));
}

// While the box is ticked the length line counts the protected message's whole block: its UTF-8 sealed and written
// in the cheapest characters. A message that fits plain may not fit protected.
void MsgDlgTest::lengthIndicatorCountsTheProtectedCost() {
    MsgDlg* dialog = load(cover(800), true);
    QVERIFY(dialog);
    const std::int32_t room = env->engine.BitsAvailable();
    const QString message = QStringLiteral("Meet at seven");
    messageBox(*dialog)->setPlainText(message);
    const auto usesShare = [&](std::int64_t bits) {
        return QStringLiteral("This message uses %1% of the available space")
            .arg(text::sharePercent(std::int32_t(bits), room));
    };
    QCOMPARE(lengthLine(*dialog)->text(),
             usesShare(engine::messageBlockBits(text::withCrLfBreaks(message.toStdU16String()))));
    protectBox(*dialog)->setChecked(true);
    QCOMPARE(lengthLine(*dialog)->text(), usesShare(protection::requiredBits(13)));
    QVERIFY(button(*dialog, "cmdOK")->isEnabled());

    const auto check = [&](const QString& text, bool ticked, bool fits) {
        protectBox(*dialog)->setChecked(ticked);
        messageBox(*dialog)->setPlainText(text);
        QCOMPARE(lengthLine(*dialog)->text().startsWith(QStringLiteral("This message uses")), fits);
        QCOMPARE(button(*dialog, "cmdOK")->isEnabled(), fits);
    };
    const int bytes = int(protection::plaintextCapacity(room));
    check(QString(bytes, QLatin1Char('x')), true, true);
    check(QString(bytes + 1, QLatin1Char('x')), true, false);
    check(QString(bytes + 1, QLatin1Char('x')), false, true);
    // The protected cost counts bytes of UTF-8: two for a Greek letter, which a plain message cannot carry at all.
    check(QString(bytes / 2, QChar(0x3B1)), true, true);
    check(QString(bytes / 2 + 1, QChar(0x3B1)), true, false);
}

// Ticked, the message is sealed under the passphrase asked twice on OK, and any character travels; viewing asks
// once and shows it as it was written.
void MsgDlgTest::protectedRoundTripThroughTheWindows() {
    const QString message = QStringLiteral("\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \U0001F305\nat seven");
    txtMain->setPlainText(cover(800));
    fake->passphrases = {"tango delta", "tango delta"};
    QVERIFY(whileOpen("cmdEncode", [&](MsgDlg& dialog) {
        protectBox(dialog)->setChecked(true);
        messageBox(dialog)->setPlainText(message);
        button(dialog, "cmdOK")->click();
    }));
    QVERIFY(!dialogOpen());
    QCOMPARE(fake->passphraseAsks, std::vector<PassphraseAsking>{PassphraseAsking::Twice});
    QVERIFY(!messageIn(txtMain->toPlainText()).contains(QStringLiteral("seven")));
    QCOMPARE(openedIn(txtMain->toPlainText(), "tango delta"), message);

    QString shown;
    bool ticked = true;
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        shown = boxText(*messageBox(dialog));
        ticked = protectBox(dialog)->isVisible();
        button(dialog, "cmdCancel")->click();
    }));
    QCOMPARE(fake->passphraseAsks, (std::vector<PassphraseAsking>{PassphraseAsking::Twice, PassphraseAsking::Once}));
    QCOMPARE(shown, message);
    QVERIFY(!ticked); // viewing shows no check box
    QVERIFY(fake->messages.empty());
}

void MsgDlgTest::aWrongPassphraseIsAskedForAgain_data() {
    QTest::addColumn<QList<QByteArray>>("typed"); // in turn, then the user cancels
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("opened");
    QTest::addRow("right") << QList<QByteArray>{"tango delta"} << 0 << true;
    QTest::addRow("wrong, then right") << QList<QByteArray>{"tango", "tango delta"} << 1 << true;
    QTest::addRow("wrong twice, then right") << QList<QByteArray>{"tango", "delta", "tango delta"} << 2 << true;
    QTest::addRow("wrong, then cancelled") << QList<QByteArray>{"tango"} << 1 << false;
    QTest::addRow("cancelled") << QList<QByteArray>{} << 0 << false;
}

// Each wrong passphrase says so and the one passphrase window asks again; only Cancel ends the viewing.
void MsgDlgTest::aWrongPassphraseIsAskedForAgain() {
    QFETCH(QList<QByteArray>, typed);
    QFETCH(int, wrong);
    QFETCH(bool, opened);
    for (const QByteArray& passphrase : typed)
        fake->passphrases.push_back(passphrase.toStdString());
    MsgDlg* dialog = load(coverProtecting(QStringLiteral("Meet at seven"), "tango delta", 800), false);
    QCOMPARE(dialog != nullptr, opened);
    if (opened)
        QCOMPARE(boxText(*messageBox(*dialog)), QStringLiteral("Meet at seven"));
    QStringList texts;
    for (const FakeDesktop::Message& box : fake->messages)
        texts << box.text;
    QCOMPARE(texts, QStringList(wrong, QStringLiteral("The passphrase is wrong, or the message was damaged.")));
    QCOMPARE(fake->passphraseAsks, std::vector<PassphraseAsking>{PassphraseAsking::Once});
}

// A protected message that opens to nothing but spaces holds no message: viewing says so, as it does for a plain one.
void MsgDlgTest::aProtectedMessageOfOnlySpacesIsNoMessage() {
    fake->passphrases = {"tango delta"};
    QVERIFY(load(coverProtecting(QStringLiteral("   "), "tango delta", 800), false) == nullptr);
    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, kNoMessage);
    QCOMPARE(fake->messages[0].icon, MessageIcon::Information);
}

void MsgDlgTest::viewSaysWhetherTheMessageIsProtected_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("protectedMessage");
    QTest::addColumn<QString>("said");
    QTest::addRow("protected") << coverProtecting(QStringLiteral("Meet at seven"), "tango delta", 800) << true
                               << QStringLiteral("The message is protected with a passphrase.");
    QTest::addRow("plain") << coverWith(QStringLiteral("Meet at seven"), 800) << false
                           << QStringLiteral("The message is not protected with a passphrase.");
    // Shown after Yes to the corruption question: what is shown may not be what was written.
    const QString damaged = QStringLiteral("The message is damaged and not protected.");
    QTest::addRow("corrupt, shown anyway") << coverCarrying(kCorruptHi, 40) << false << damaged;
    QTest::addRow("damaged with its check passing, shown anyway") << coverOfGaps(kDamagedHi, 40) << false << damaged;
}

// Viewing says in the check box's row whether the message is protected, and whether it is damaged, and leaves no
// empty band; Edit brings the check box back in its place.
void MsgDlgTest::viewSaysWhetherTheMessageIsProtected() {
    QFETCH(QString, text);
    QFETCH(bool, protectedMessage);
    QFETCH(QString, said);
    fake->passphrases = {"tango delta"};
    fake->answer = MessageAnswer::Yes;
    MsgDlg* dialog = load(text, false);
    QVERIFY(dialog);
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("lblProtected"));
    QVERIFY(line);
    QVERIFY(line->isVisibleTo(dialog));
    QVERIFY(!protectBox(*dialog)->isVisibleTo(dialog));
    QCOMPARE(line->text(), said);
    QCOMPARE(line->geometry().topLeft(), protectBox(*dialog)->geometry().topLeft());
    QVERIFY(line->fontMetrics().horizontalAdvance(said) <= line->width());

    button(*dialog, "cmdEdit")->click();
    QVERIFY(!line->isVisibleTo(dialog));
    QVERIFY(protectBox(*dialog)->isVisibleTo(dialog));
    QCOMPARE(protectBox(*dialog)->isChecked(), protectedMessage);
}

void MsgDlgTest::viewSaysWhatARepairSetRight_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    const QString written = coverWith(QStringLiteral("Meet at seven"), 800);
    QTest::addRow("repaired") << widenedGap(written, 1) << kRepairedGap;
    QTest::addRow("protected, repaired")
        << widenedGap(coverProtecting(QStringLiteral("Meet at seven"), "tango delta", 1600), 1) << kRepairedGap;
    QTest::addRow("sound") << written << QString();
}

// Viewing a repaired message says what the repair set right, on a line of its own, whole and clear of the buttons,
// which the dialog moves down as far as the line needs; Edit takes the line away. A sound message has no such line.
void MsgDlgTest::viewSaysWhatARepairSetRight() {
    QFETCH(QString, text);
    QFETCH(QString, said);
    fake->passphrases = {"tango delta"};
    MsgDlg* dialog = load(text, false);
    QVERIFY(dialog);
    QVERIFY(fake->messages.empty());
    QCOMPARE(boxText(*messageBox(*dialog)), QStringLiteral("Meet at seven"));
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("lblRepaired"));
    QVERIFY(line);
    QCOMPARE(line->isVisibleTo(dialog), !said.isEmpty());
    if (said.isEmpty()) {
        QCOMPARE(dialog->height(), twipsToPixelsY(1830));
        return;
    }
    QCOMPARE(line->text(), said);
    QVERIFY(line->wordWrap());
    QVERIFY(line->heightForWidth(line->width()) <= line->height());
    for (const char* name : {"cmdEdit", "cmdRemove", "cmdInfo", "cmdCancel"}) {
        const QRect placed = button(*dialog, name)->geometry();
        QVERIFY2(placed.top() > line->geometry().bottom(), name);
        QVERIFY2(dialog->rect().contains(placed), name);
    }

    button(*dialog, "cmdEdit")->click();
    QVERIFY(!line->isVisibleTo(dialog));
    QVERIFY(lengthLine(*dialog)->isVisibleTo(dialog));
}

// Cancelling the passphrase on OK leaves the dialog open and the text as it was.
void MsgDlgTest::cancellingThePassphraseKeepsTheDialogOpen() {
    MsgDlg* dialog = load(cover(800), true);
    QVERIFY(dialog);
    protectBox(*dialog)->setChecked(true);
    messageBox(*dialog)->setPlainText(QStringLiteral("Meet at seven"));
    button(*dialog, "cmdOK")->click();
    QCOMPARE(dialog->result(), int(MsgDlg::Unchanged));
    QCOMPARE(fake->passphraseAsks.size(), 1u);
    QCOMPARE(QString::fromStdU16String(text::withLfBreaks(env->engine.MainText())), cover(800));
}

// Edit keeps the box ticked, and Update asks for the passphrase twice again: the new one opens the new message.
void MsgDlgTest::editKeepsTheProtectionAndAsksAgain() {
    txtMain->setPlainText(coverProtecting(QStringLiteral("old words"), "tango delta", 800));
    fake->passphrases = {"tango delta", "sierra"};
    QVERIFY(whileOpen("cmdDecode", [&](MsgDlg& dialog) {
        QCOMPARE(boxText(*messageBox(dialog)), QStringLiteral("old words"));
        button(dialog, "cmdEdit")->click();
        QVERIFY(protectBox(dialog)->isVisible());
        QVERIFY(protectBox(dialog)->isChecked());
        QTest::keyClicks(messageBox(dialog), QStringLiteral("new words"));
        button(dialog, "cmdOK")->click();
    }));
    QVERIFY(!dialogOpen());
    QCOMPARE(fake->passphraseAsks, (std::vector<PassphraseAsking>{PassphraseAsking::Once, PassphraseAsking::Twice}));
    QCOMPARE(openedIn(txtMain->toPlainText(), "sierra"), QStringLiteral("new words"));
    QCOMPARE(openedIn(txtMain->toPlainText(), "tango delta"), std::nullopt);
}

// A message added over a protected one starts from an empty box, ticked: nothing is asked until OK.
void MsgDlgTest::addingOverAProtectedMessageStartsEmptyAndProtected() {
    MsgDlg* dialog = load(coverProtecting(QStringLiteral("Meet at seven"), "tango delta", 800), true);
    QVERIFY(dialog);
    QCOMPARE(boxText(*messageBox(*dialog)), QString());
    QVERIFY(protectBox(*dialog)->isChecked());
    QVERIFY(fake->passphraseAsks.empty());
}

void MsgDlgTest::theMessageBoxHasItsLabelAndName() {
    MsgDlg* dialog = load(cover(400), true);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblMessage"))->buddy(), messageBox(*dialog));
    QCOMPARE(QAccessible::queryAccessibleInterface(messageBox(*dialog))->text(QAccessible::Name),
             QStringLiteral("Message"));
}

void MsgDlgTest::lampsSayWhatTheyShow_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("red");
    QTest::addRow("fits") << QStringLiteral("Hi") << QStringLiteral("Green: the message fits") << QStringLiteral("Off");
    QTest::addRow("empty") << QString() << QStringLiteral("Off") << QStringLiteral("Red: the message does not fit");
    QTest::addRow("too long") << letters(200) << QStringLiteral("Off")
                              << QStringLiteral("Red: the message does not fit");
}

// A screen reader hears each lamp by its colour, and whether it is lit, and what that means.
void MsgDlgTest::lampsSayWhatTheyShow() {
    QFETCH(QString, message);
    QFETCH(QString, green);
    QFETCH(QString, red);
    MsgDlg* dialog = load(cover(100), true);
    QVERIFY(dialog);
    messageBox(*dialog)->setPlainText(message);
    QAccessibleInterface* greenLamp = QAccessible::queryAccessibleInterface(lamp(*dialog, 0));
    QAccessibleInterface* redLamp = QAccessible::queryAccessibleInterface(lamp(*dialog, 1));
    QCOMPARE(greenLamp->text(QAccessible::Name), QStringLiteral("Green lamp"));
    QCOMPARE(redLamp->text(QAccessible::Name), QStringLiteral("Red lamp"));
    QCOMPARE(greenLamp->text(QAccessible::Value), green);
    QCOMPARE(redLamp->text(QAccessible::Value), red);
}

void MsgDlgTest::aPasteCutToTheLimitSaysSo_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("told");
    QTest::addRow("a long paste into an empty box") << 0 << 1100 << 1024 << true;
    QTest::addRow("a paste that fills the rest") << 1000 << 30 << 1024 << true;
    QTest::addRow("a paste that just fits") << 1000 << 24 << 1024 << false;
    QTest::addRow("a short paste") << 0 << 10 << 10 << false;
}

// The limit stays; what it left out is said, once, and the box keeps what fitted.
void MsgDlgTest::aPasteCutToTheLimitSaysSo() {
    QFETCH(int, typed);
    QFETCH(int, pasted);
    QFETCH(int, kept);
    QFETCH(bool, told);
    MsgDlg* dialog = load(cover(8000), true);
    QVERIFY(dialog);
    QPlainTextEdit* box = messageBox(*dialog);
    box->setPlainText(letters(typed));
    box->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(letters(pasted));
    box->paste();
    QCOMPARE(boxText(*box).size(), kept);
    QCOMPARE(fake->messages.size(), told ? 1u : 0u);
    if (told) {
        QCOMPARE(fake->messages[0].text,
                 QStringLiteral("A message holds at most 1,024 characters; the rest of the text was left out."));
        QCOMPARE(fake->messages[0].icon, MessageIcon::Information);
    }
}

QTEST_MAIN(MsgDlgTest)
#include "MsgDlgTest.moc"
