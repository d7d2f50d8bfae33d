/*
 * Drives the passphrase dialog through its named child widgets: the boxes, buttons and labels are
 * found by object name rather than through the dialog's interface. The tests cover the difference
 * line, checks that fail or throw, weak-passphrase warnings, icon-free buttons, centring,
 * accessible names, and the desktop's askPassphrase. Some tests replace the desktop with
 * FakeDesktop to record message boxes. Others show real windows and use a zero-delay timer to act
 * inside the modal event loop that opens next. The closer member is started before each test and
 * stopped after it.
 */
#include "ui/PassphraseDlg.h"

#include "tests/ui/FakeDesktop.h"
#include "tests/ui/ModalCloser.h"
#include "ui/Desktop.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

// This is non-ASCII text, so comparing it with the passphrase's bytes shows that the dialog hands
// the passphrase on as UTF-8.
const QString kGreek = QStringLiteral("\u03b4\u03ad\u03bb\u03c4\u03b1 747");
const QString kDiffer = QStringLiteral("The two passphrases differ.");

// Copies the secret's bytes into a std::string so that QCOMPARE can compare them and print them
// when they differ.
std::string bytesOf(const protection::SecretBytes& secret) {
    return std::string(reinterpret_cast<const char*>(secret.data()), secret.size());
}

// A check that accepts every passphrase, so that a test exercises only the dialog's own rules.
bool acceptAny(const protection::SecretBytes&) {
    return true;
}

// Returns null when the dialog has no child with that name; askedOnceHasOneBox relies on this.
QLineEdit* box(QWidget& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* button(QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

QLabel* label(QWidget& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QLatin1String(name));
}

// A style that puts icons on the buttons of dialog button rows, as some desktops' styles do.
class IconButtonsStyle : public QProxyStyle {
public:
    // Only the icons hint is forced on; every other hint is left to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

class PassphraseDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The closer runs for each test with 5000 passed to it, and cleanup stops it even when the
    // test fails.
    void init() { closer.start(5000); }
    void cleanup() { closer.stop(); }

    void theTwoPassphrasesDifferIsToldOnOkOnly();
    void askedOnceHasOneBox();
    void saysWhatItIsFor_data();
    void saysWhatItIsFor();
    void aPassphraseThatFailsItsCheckIsAskedAgainWithTheTextKept();
    void aFailingCheckEndsTheDialogAndIsHandedOn();
    void aWeakPassphraseIsTakenOnlyAfterAWarning_data();
    void aWeakPassphraseIsTakenOnlyAfterAWarning();
    void enterInTheWarningKeepsAWeakPassphraseOut();
    void itsButtonsCarryNoIcons();
    void opensCentredOnItsOwner_data();
    void opensCentredOnItsOwner();
    void everyBoxHasANameAndItsLabel_data();
    void everyBoxHasANameAndItsLabel();
    void theDesktopAsksInTheWindow_data();
    void theDesktopAsksInTheWindow();

private:
    ModalCloser closer;
};

// Typing never shows the line; OK does, without changing the dialog's height, and puts the focus back in the
// second box.
void PassphraseDlgTest::theTwoPassphrasesDifferIsToldOnOkOnly() {
    PassphraseDlg dialog(PassphraseAsking::Twice, acceptAny, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* first = box(dialog, "txtPassphrase");
    QLineEdit* again = box(dialog, "txtAgain");
    QVERIFY(first && again);
    QCOMPARE(first->echoMode(), QLineEdit::Password);
    QCOMPARE(again->echoMode(), QLineEdit::Password);
    QLabel* differ = label(dialog, "lblDiffer");
    QPushButton* ok = button(dialog, "cmdOK");
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    const int height = dialog.height();

    // OK starts disabled with both boxes empty. It becomes enabled once both boxes have text, even
    // when the texts differ, so the difference is told only on OK.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(first, QStringLiteral("tango delta kettle"));
    QTest::keyClicks(again, QStringLiteral("tango"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(differ->text(), QString());

    // With "tango delta kettle" against "tango", OK does not accept the dialog. Instead it fills
    // lblDiffer and moves the focus to the second box.
    ok->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(differ->text(), kDiffer);
    QCOMPARE(QApplication::focusWidget(), again);
    QCOMPARE(dialog.height(), height);

    // The second box's text is selected: typing replaces it, and takes the line away until the next OK.
    QTest::keyClicks(again, QStringLiteral("tango delta kettle"));
    // Retyping the second box clears the line again, and the height stays the same whether the
    // line has text or not.
    QCOMPARE(differ->text(), QString());
    QCOMPARE(dialog.height(), height);
    ok->click();
    QCOMPARE(accepted.count(), 1);
    // Both boxes are empty by the time the taken passphrase has been read back.
    QCOMPARE(bytesOf(dialog.takePassphrase()), std::string("tango delta kettle"));
    QVERIFY(first->text().isEmpty() && again->text().isEmpty());
}

void PassphraseDlgTest::askedOnceHasOneBox() {
    PassphraseDlg dialog(PassphraseAsking::Once, acceptAny, nullptr);
    // Asked once, the dialog has neither a second box nor a difference line, and OK depends only
    // on the first box.
    QVERIFY(!box(dialog, "txtAgain"));
    QVERIFY(!label(dialog, "lblDiffer"));
    QVERIFY(!button(dialog, "cmdOK")->isEnabled());
    QTest::keyClicks(box(dialog, "txtPassphrase"), QStringLiteral("tango"));
    QVERIFY(button(dialog, "cmdOK")->isEnabled());
}

void PassphraseDlgTest::saysWhatItIsFor_data() {
    QTest::addColumn<PassphraseAsking>("asking");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("context");
    // Protecting asks twice and opening asks once; the caption and the context label both follow
    // the asking mode.
    QTest::addRow("protecting") << PassphraseAsking::Twice << QStringLiteral("Protect Message")
                                << QStringLiteral("Enter a passphrase to protect this message.");
    QTest::addRow("opening") << PassphraseAsking::Once << QStringLiteral("Open Protected Message")
                             << QStringLiteral("This message is protected. Enter its passphrase.");
}

void PassphraseDlgTest::saysWhatItIsFor() {
    QFETCH(PassphraseAsking, asking);
    QFETCH(QString, caption);
    QFETCH(QString, context);
    PassphraseDlg dialog(asking, acceptAny, nullptr);
    QCOMPARE(dialog.windowTitle(), caption);
    QVERIFY(label(dialog, "lblContext"));
    QCOMPARE(label(dialog, "lblContext")->text(), context);
}

// A passphrase that does not open the message leaves the window up with what was typed, selected for typing over;
// only Cancel ends the asking without one.
void PassphraseDlgTest::aPassphraseThatFailsItsCheckIsAskedAgainWithTheTextKept() {
    // Every passphrase handed to the check is recorded, and the check succeeds only on its second
    // call. The first OK therefore fails and the second OK is accepted.
    std::vector<std::string> checked;
    PassphraseDlg dialog(
        PassphraseAsking::Once,
        [&](const protection::SecretBytes& passphrase) {
            checked.push_back(bytesOf(passphrase));
            return checked.size() == 2;
        },
        nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QLineEdit* first = box(dialog, "txtPassphrase");
    first->setText(kGreek);
    button(dialog, "cmdOK")->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(first->text(), kGreek);
    // After the failed check, the whole text is selected, so typing replaces it.
    QCOMPARE(first->selectedText(), kGreek);

    button(dialog, "cmdOK")->click();
    QCOMPARE(accepted.count(), 1);
    // Both calls received the same text, encoded as UTF-8 by toStdString.
    QCOMPARE(checked, (std::vector<std::string>{kGreek.toStdString(), kGreek.toStdString()}));
}

// A check that throws ends the dialog instead of crossing the event loop; the failure waits for the asker.
void PassphraseDlgTest::aFailingCheckEndsTheDialogAndIsHandedOn() {
    PassphraseDlg dialog(
        PassphraseAsking::Once, [](const protection::SecretBytes&) -> bool { throw std::bad_alloc(); }, nullptr);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    box(dialog, "txtPassphrase")->setText(kGreek);
    button(dialog, "cmdOK")->click();
    // The throw ends the dialog as a rejection rather than an acceptance.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(dialog.failure());
    // failure() keeps the exception itself, so rethrowing it gives the same bad_alloc type.
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, std::rethrow_exception(dialog.failure()));
}

void PassphraseDlgTest::aWeakPassphraseIsTakenOnlyAfterAWarning_data() {
    QTest::addColumn<PassphraseAsking>("asking");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("warning"); // empty: none
    QTest::addColumn<bool>("taken");
    // Every warning ends with this question, which follows a blank line.
    const QString question = QStringLiteral("\n\nDo you want to use it anyway?");
    const QString tooShort = QStringLiteral("This passphrase is easy to guess: it is too short.") + question;
    // The same three-character passphrase is taken after Yes and left untaken after No, so the
    // answer alone decides.
    QTest::addRow("3 characters, kept") << PassphraseAsking::Twice << QStringLiteral("tng") << MessageAnswer::Yes
                                        << tooShort << true;
    QTest::addRow("3 characters, changed")
        << PassphraseAsking::Twice << QStringLiteral("tng") << MessageAnswer::No << tooShort << false;
    // Long enough by its length, and among the first guesses.
    QTest::addRow("eight digits in a row")
        << PassphraseAsking::Twice << QStringLiteral("12345678") << MessageAnswer::No
        << QStringLiteral("This passphrase is easy to guess: it is made of common words, names or passwords.") +
               question
        << false;
    // Seven copies of one character pass on length but are warned about as repetition.
    QTest::addRow("one face seven times")
        << PassphraseAsking::Twice
        << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600") << MessageAnswer::No
        << QStringLiteral("This passphrase is easy to guess: it repeats the same characters.") + question << false;
    // This row has no warning, so the answer No is never asked for and the passphrase is taken.
    QTest::addRow("four plain words") << PassphraseAsking::Twice << QStringLiteral("kettle moss tango brine")
                                      << MessageAnswer::No << QString() << true;
    // Opening does not judge strength: a single character is taken with no message.
    QTest::addRow("opening takes any passphrase")
        << PassphraseAsking::Once << QStringLiteral("t") << MessageAnswer::No << QString() << true;
}

void PassphraseDlgTest::aWeakPassphraseIsTakenOnlyAfterAWarning() {
    QFETCH(PassphraseAsking, asking);
    QFETCH(QString, passphrase);
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, warning);
    QFETCH(bool, taken);
    // The fake records each message it is asked to show and answers with fake.answer instead of
    // showing a window.
    FakeDesktop fake;
    fake.answer = answer;
    const DesktopOverride fakeDesktop(fake);
    PassphraseDlg dialog(asking, acceptAny, nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    box(dialog, "txtPassphrase")->setText(passphrase);
    // Only the twice mode has a second box, and it gets the same text so that the passphrases
    // match.
    if (QLineEdit* again = box(dialog, "txtAgain"))
        again->setText(passphrase);
    button(dialog, "cmdOK")->click();
    // The unsigned literals match the unsigned type of messages.size().
    QCOMPARE(fake.messages.size(), warning.isEmpty() ? 0u : 1u);
    if (!warning.isEmpty()) {
        QCOMPARE(fake.messages[0].text, warning);
        QCOMPARE(fake.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(fake.messages[0].buttons, MessageButtons::YesNo);
        // Enter must not take a weak passphrase: No is the default.
        QCOMPARE(fake.messages[0].defaultAnswer, MessageAnswer::No);
    }
    QCOMPARE(accepted.count(), taken ? 1 : 0);
    // Whether or not it was taken, the typed text stays in the box.
    QCOMPARE(box(dialog, "txtPassphrase")->text(), passphrase);
}

// On the program's own desktop, Enter in the warning answers No, and the passphrase waits to be changed.
void PassphraseDlgTest::enterInTheWarningKeepsAWeakPassphraseOut() {
    PassphraseDlg dialog(PassphraseAsking::Twice, acceptAny, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    box(dialog, "txtPassphrase")->setText(QStringLiteral("tng"));
    box(dialog, "txtAgain")->setText(QStringLiteral("tng"));
    QString warned;
    // A zero-delay timer fires only once an event loop runs, which here is the warning's own modal
    // loop started by the click. If no message box is active, warned stays empty and the
    // startsWith check fails.
    QTimer::singleShot(0, this, [&] {
        auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!warning)
            return;
        warned = warning->text();
        QTest::keyClick(warning, Qt::Key_Return);
    });
    button(dialog, "cmdOK")->click();
    // A count of zero shows that the timer, not the closer, dealt with the warning.
    QCOMPARE(closer.rescues(), 0);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(warned.startsWith(QStringLiteral("This passphrase is easy to guess")));
    QCOMPARE(box(dialog, "txtPassphrase")->selectedText(), QStringLiteral("tng")); // to be typed over
}

// No icon on OK and Cancel, even where the style would put them there: the program's other buttons have none.
void PassphraseDlgTest::itsButtonsCarryNoIcons() {
    // The current style's name is saved so that it can be restored after the test.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(new IconButtonsStyle); // the application takes it, and deletes it with the next
    PassphraseDlg dialog(PassphraseAsking::Twice, acceptAny, nullptr);
    // The icons are read while the icon style is still in place, because restoring the style comes
    // before the checks.
    const bool okPlain = button(dialog, "cmdOK")->icon().isNull();
    const bool cancelPlain = button(dialog, "cmdCancel")->icon().isNull();
    // Restoring before the QVERIFYs means a failing check cannot leave the icon style set for
    // later tests.
    QApplication::setStyle(previous);
    QVERIFY(okPlain);
    QVERIFY(cancelPlain);
}

void PassphraseDlgTest::opensCentredOnItsOwner_data() {
    QTest::addColumn<PassphraseAsking>("asking");
    QTest::addRow("once") << PassphraseAsking::Once;
    QTest::addRow("twice") << PassphraseAsking::Twice;
}

// Frame centre on frame centre, as the other dialogs open.
void PassphraseDlgTest::opensCentredOnItsOwner() {
    QFETCH(PassphraseAsking, asking);
    QWidget owner;
    // A window of 487 by 240 placed away from the screen corner. The odd width can shift a centre
    // by a pixel, hence the tolerance of one below.
    owner.setGeometry(200, 150, 487, 240);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    PassphraseDlg dialog(asking, acceptAny, &owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QTRY_VERIFY retries until the timeout, since the window system may place the dialog only
    // after it is exposed.
    QTRY_VERIFY((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 1);
}

void PassphraseDlgTest::everyBoxHasANameAndItsLabel_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::addRow("passphrase") << QByteArray("txtPassphrase") << QStringLiteral("Passphrase");
    QTest::addRow("again") << QByteArray("txtAgain") << QStringLiteral("Passphrase again");
}

void PassphraseDlgTest::everyBoxHasANameAndItsLabel() {
    QFETCH(QByteArray, name);
    QFETCH(QString, accessibleName);
    PassphraseDlg dialog(PassphraseAsking::Twice, acceptAny, nullptr);
    QLineEdit* field = box(dialog, name.constData());
    // This checks the name that assistive tools read, which is separate from the object name used
    // to find the box.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    bool labelled = false;
    // At least one label must have this box as its buddy, which ties the label's mnemonic to the
    // box.
    for (QLabel* each : dialog.findChildren<QLabel*>())
        labelled = labelled || each->buddy() == field;
    QVERIFY(labelled);
}

void PassphraseDlgTest::theDesktopAsksInTheWindow_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addRow("OK") << true;
    QTest::addRow("Cancel") << false;
}

// The program's own desktop asks in a modal passphrase window, and OK hands over what was typed.
void PassphraseDlgTest::theDesktopAsksInTheWindow() {
    QFETCH(bool, confirm);
    bool asked = false;
    // This runs inside the modal loop that askPassphrase starts. It fills both boxes and clicks OK
    // or Cancel depending on the row. If no passphrase dialog is active, asked stays false and the
    // test fails.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<PassphraseDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked = true;
        box(*dialog, "txtPassphrase")->setText(kGreek);
        box(*dialog, "txtAgain")->setText(kGreek);
        button(*dialog, confirm ? "cmdOK" : "cmdCancel")->click();
    });
    // The call returns only once the window closes: it holds the bytes after OK and holds nothing
    // after Cancel.
    const std::optional<protection::SecretBytes> passphrase =
        desktop().askPassphrase(PassphraseAsking::Twice, acceptAny);
    QVERIFY(asked);
    QCOMPARE(closer.rescues(), 0);
    QCOMPARE(passphrase.has_value(), confirm);
    if (confirm)
        QCOMPARE(bytesOf(*passphrase), kGreek.toUtf8().toStdString());
}

// Unlike the number test, this one needs a QApplication for its widgets, which QTEST_MAIN creates.
QTEST_MAIN(PassphraseDlgTest)
#include "PassphraseDlgTest.moc"
