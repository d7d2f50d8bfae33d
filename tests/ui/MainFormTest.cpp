/*
 * Drives a MainForm through Qt Test against a WindowTestEnvironment. The environment's fake
 * desktop records message boxes, clipboard text, beeps and opened addresses instead of producing
 * them, and its ModalCloser counts the modal windows it had to close. init builds a fresh
 * environment and a loaded form before every test function, and cleanup tears both down
 * afterwards, so no state passes from one test to the next. Each data-driven test has a _data
 * function that fills named columns, and the test fetches them with QFETCH; some _data functions
 * simply reuse another test's rows. The checks cover button enabling, error boxes, CR LF
 * conversion, the length limit, the clipboard, the busy pointer, layout in twips, keyboard focus,
 * accessibility and contrast under a dark palette.
 */
#include "ui/MainForm.h"

#include "hushlattice/Version.h"
#include "platform/AppIdentity.h"
#include "tests/ui/WindowTest.h"
#include "text/LineBreaks.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

// Compared character for character with the box text in lengthLimit, so any change to the form's
// wording must be made here as well.
const QString kTooLong = QStringLiteral("Sorry, the piece of text that you have provided is too long to handle.");
const QString kClipboardError = QStringLiteral("Error accessing clipboard.");

// A cover text of exactly `length` characters that holds no message, ending in a word.
QString coverOfLength(qsizetype length) {
    // Repeats the 27-character phrase until the text is at least `length` long, then cuts it to
    // size. For length 6 this gives "lorem " and then "loremx"; length must be at least 1.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("lorem ipsum dolor sit amet ");
    text.truncate(length);
    // Replacing the last character means the text never ends in a space, whatever the length.
    text[length - 1] = QLatin1Char('x');
    return text;
}

// The mean colour of an image area.
QColor meanColour(const QImage& image, const QRect& area) {
    // Integer channels are summed over the inclusive rows top..bottom and columns left..right,
    // which together hold exactly width × height pixels.
    double r = 0, g = 0, b = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    // The area must not be empty, since this count is the divisor.
    const double n = double(area.width()) * area.height();
    return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
}

// Whether the busy pointer shows.
bool busy() {
    // Only the override cursor at the top of the stack counts; with no override set, the pointer
    // is not busy.
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

// Whether the busy pointer showed each time the box's text changed, and at each painting of the box after that.
class PointerWatch : public QObject {
public:
    // Records busy() at each document change and watches the viewport, because the plain text edit
    // paints into its viewport and not into itself.
    explicit PointerWatch(QPlainTextEdit& box) {
        // The lambda is owned through `this`, so the connection ends when the watch is destroyed
        // at the end of the test.
        connect(box.document(), &QTextDocument::contentsChanged, this, [this] { busyWhenChanged.push_back(busy()); });
        box.viewport()->installEventFilter(this);
    }

    // One entry per contentsChanged signal, in the order the signals arrived.
    std::vector<bool> busyWhenChanged;
    // One entry per viewport paint after the first change.
    std::vector<bool> busyWhenPainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Paints before any change show the old text and are ignored.
        if (event->type() == QEvent::Paint && !busyWhenChanged.empty())
            busyWhenPainted.push_back(busy());
        // The base filter returns false, so the paint still reaches the viewport and is drawn.
        return QObject::eventFilter(watched, event);
    }
};

// Each of the three channels must lie within tolerance on its own; alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init before each and cleanup
// after each.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadingFillsTheWindow();
    void enableRule_data();
    void enableRule();
    void tabMovesTheFocusOutOfTheText();
    void noMemoryForTheTextIsReported_data();
    void noMemoryForTheTextIsReported();
    void otherFailuresShowTheirOwnText_data();
    void otherFailuresShowTheirOwnText();
    void coverTextKeepsItsCharacters_data();
    void coverTextKeepsItsCharacters();
    void lengthLimit_data();
    void lengthLimit();
    void viewHasNoLengthLimit();
    void copy_data();
    void copy();
    void paste_data();
    void paste();
    void theBusyPointerShowsUntilATakenTextIsPainted_data();
    void theBusyPointerShowsUntilATakenTextIsPainted();
    void aLongParagraphKeepsItsShapedTextForRepainting_data();
    void aLongParagraphKeepsItsShapedTextForRepainting();
    void removeNormalisesTheSpacingAndReports_data();
    void removeNormalisesTheSpacingAndReports();
    void backgroundIsTheTextureUntilTheWordOfHelp_data();
    void backgroundIsTheTextureUntilTheWordOfHelp();
    void layoutAtTheMinimumSize();
    void maximisedWindowIsNotHeldToTheMinimum();
    void webLink_data();
    void webLink();
    void opensCentredOnTheScreenByItsFrame();
    void theTextBoxHasAnAccessibleName();
    void theFocusStartsInTheText();
    void theWebLinkIsReachedAndOpenedWithTheKeyboard_data();
    void theWebLinkIsReachedAndOpenedWithTheKeyboard();
    void aKeyPressesTheFocusedButton_data();
    void aKeyPressesTheFocusedButton();
    void textOnTheBackgroundStaysReadableUnderADarkPalette_data();
    void textOnTheBackgroundStaysReadableUnderADarkPalette();

private:
    // Looks the button up by object name. The tests dereference the result directly, so a renamed
    // button crashes the test instead of failing it.
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QLatin1String(name)); }
    // setPlainText emits contentsChanged, which is what the form's enabling rule and the busy
    // pointer react to.
    void setText(const QString& text) { txtMain->setPlainText(text); }
    QString text() const { return txtMain->toPlainText(); }

    std::unique_ptr<WindowTestEnvironment> env;
    // Points into env, so it is only valid between init and cleanup.
    FakeDesktop* fake = nullptr;
    std::unique_ptr<MainForm> form;
    // Found by object name after loading and owned by the form.
    QPlainTextEdit* txtMain = nullptr;
};

void MainFormTest::init() {
    // A new environment per test keeps fake records such as messages, beeps and clipboard state
    // from carrying over.
    env = std::make_unique<WindowTestEnvironment>(20);
    fake = &env->desktop;
    form = std::make_unique<MainForm>(env->engine);
    // Form_Load must run before the child lookup and before any test reads the form's controls.
    form->Form_Load();
    txtMain = form->findChild<QPlainTextEdit*>(QStringLiteral("txtMain"));
    QVERIFY(txtMain);
}

void MainFormTest::cleanup() {
    // The form was built on env->engine, so it is destroyed before the environment that owns that
    // engine.
    form.reset();
    env.reset();
}

void MainFormTest::loadingFillsTheWindow() {
    QCOMPARE(form->windowTitle(), QStringLiteral("HushLattice"));
    const auto* title = form->findChild<QLabel*>(QStringLiteral("lblTitle"));
    // Only the beginning of the title is fixed; anything after the major and minor version may
    // vary.
    QVERIFY(title->text().startsWith(QStringLiteral("HushLattice %1.%2").arg(kMajorVersion).arg(kMinorVersion)));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("imgIcon"))->toolTip(), title->text());
    QVERIFY(!form->findChild<QLabel*>(QStringLiteral("imgIcon"))->pixmap().isNull());
    const auto* web = form->findChild<QLabel*>(QStringLiteral("lblWeb"));
    QVERIFY(!web->isHidden());
    QCOMPARE(web->text(), platform::AppIdentity::webAddress());
    QCOMPARE(web->toolTip(), QStringLiteral("Visit hushlattice.example for other programs and updates"));
    QVERIFY(!button("cmdEncode")->isEnabled());
    QVERIFY(button("cmdPaste")->isEnabled());
    // Loading alone leaves the window hidden; the tests that need it on screen call show
    // themselves.
    QVERIFY(!form->isVisible()); // loading does not show the window
}

void MainFormTest::enableRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("spaces only") << QStringLiteral("    ") << false;
    // Only spaces count as blank: line breaks or tabs on their own still enable the text buttons.
    QTest::addRow("line breaks only") << QStringLiteral("\n\n") << true;
    QTest::addRow("tabs only") << QStringLiteral("\t\t") << true;
    QTest::addRow("a word among spaces") << QStringLiteral("  word  ") << true;
}

void MainFormTest::enableRule() {
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    // Setting non-blank text first means every row, the empty one included, makes the form
    // re-evaluate after a real change.
    setText(QStringLiteral("something"));
    setText(text);
    for (const char* name : {"cmdEncode", "cmdDecode", "cmdRemove", "cmdCopy"})
        QVERIFY2(button(name)->isEnabled() == enabled, name);
    // Paste and Help stay enabled whatever the box holds.
    QVERIFY(button("cmdPaste")->isEnabled());
    QVERIFY(button("cmdHelp")->isEnabled());
}

// Tab leaves the text box for the buttons, as Shift+Tab comes back; neither types into the cover text.
void MainFormTest::tabMovesTheFocusOutOfTheText() {
    setText(QStringLiteral("some words"));
    form->show();
    // Key clicks reach the focus widget only when the window is active, hence the wait that
    // follows.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    txtMain->setFocus();

    QTest::keyClick(txtMain, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("cmdEncode"));
    // Shift+Tab arrives as Key_Backtab with the Shift modifier, as it does from a real keyboard.
    QTest::keyClick(button("cmdEncode"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), txtMain);
    // The unchanged text shows that neither key inserted a tab character.
    QCOMPARE(text(), QStringLiteral("some words"));
}

void MainFormTest::noMemoryForTheTextIsReported_data() {
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("task");
    // The first column names the button, and the second is the phrase the memory message fills in
    // for that button.
    QTest::addRow("Add message") << QStringLiteral("cmdEncode") << QStringLiteral("add the hidden message");
    QTest::addRow("View message") << QStringLiteral("cmdDecode") << QStringLiteral("view the hidden message");
    QTest::addRow("Remove message") << QStringLiteral("cmdRemove") << QStringLiteral("remove the hidden message");
}

// The engine cannot take the text: a box says so, no dialog opens and the text box keeps its text.
void MainFormTest::noMemoryForTheTextIsReported() {
    QFETCH(QString, pressed);
    QFETCH(QString, task);
    setText(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
    // Tells the fake platform to report a lack of memory when the engine takes the text.
    env->platform->outOfMemory = true;

    button(qPrintable(pressed))->click();

    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text,
             QStringLiteral("Sorry, there was not enough memory to %1.\nTry using a shorter piece of text.").arg(task));
    QCOMPARE(fake->messages[0].icon, MessageIcon::Warning);
    QCOMPARE(fake->messages[0].caption, QStringLiteral("Error"));
    // Zero rescues means the ModalCloser found no modal dialog left open to close.
    QCOMPARE(env->modalCloser.rescues(), 0);
    QCOMPARE(text(), QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
}

void MainFormTest::otherFailuresShowTheirOwnText_data() {
    // Same rows; the test reads only the pressed column.
    noMemoryForTheTextIsReported_data();
}

// A failure that is not a lack of memory is not called one: an error box shows its own text.
void MainFormTest::otherFailuresShowTheirOwnText() {
    QFETCH(QString, pressed);
    setText(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
    // Any other failure carries its own text, which is shown unchanged with the Error icon instead
    // of Warning.
    env->platform->failure = "the clock stopped";

    button(qPrintable(pressed))->click();

    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, QStringLiteral("the clock stopped"));
    QCOMPARE(fake->messages[0].icon, MessageIcon::Error);
    QCOMPARE(fake->messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(env->modalCloser.rescues(), 0);
    QCOMPARE(text(), QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
}

void MainFormTest::coverTextKeepsItsCharacters_data() {
    QTest::addColumn<QString>("engine");
    // Engine-side text: the CR LF pairs must come back intact, and so must a blank line made of
    // two of them.
    QTest::addRow("line breaks") << QStringLiteral("one two\r\nthree\r\n\r\nfour");
    // A no-break space, a tab and a double space must survive both directions without being
    // normalised.
    QTest::addRow("no-break space and tab") << QStringLiteral("one\u00A0two\tthree  four");
}

// The box speaks LF, the engine CR LF; nothing else may change on the way in or out.
void MainFormTest::coverTextKeepsItsCharacters() {
    QFETCH(QString, engine);
    // The form takes the engine's UTF-16 text and converts it for the box.
    form->setCoverText(engine.toStdU16String());
    QVERIFY(!text().contains(QLatin1Char('\r')));
    // Reading back turns each LF into CR LF again, so the result equals the original.
    QCOMPARE(QString::fromStdU16String(form->coverText()), engine);
}

void MainFormTest::lengthLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // The limit is 28000 engine characters: one more is refused.
    QTest::addRow("28000") << coverOfLength(28000) << false;
    QTest::addRow("28001") << coverOfLength(28001) << true;
    // A line break is two characters for the engine.
    QString oneBreak = coverOfLength(27999);
    // Replaces a character rather than inserting one, so the box still holds 27999 characters. As
    // CR LF the engine sees 28000, which is accepted.
    oneBreak[10] = QLatin1Char('\n');
    QTest::addRow("27999 with a line break") << oneBreak << false;
    QString twoBreaks = oneBreak;
    // A second break makes 28001 engine characters, one over the limit.
    twoBreaks[20] = QLatin1Char('\n');
    QTest::addRow("27999 with two line breaks") << twoBreaks << true;
}

void MainFormTest::lengthLimit() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    setText(text);
    button("cmdEncode")->click();
    if (refused) {
        QCOMPARE(fake->messages.size(), 1u);
        QCOMPARE(fake->messages[0].text, kTooLong);
        QCOMPARE(fake->messages[0].icon, MessageIcon::Warning);
        QCOMPARE(fake->messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(fake->messages[0].caption, QStringLiteral("HushLattice"));
        // A refused text never reaches the engine.
        QVERIFY(env->engine.MainText().empty());
    } else {
        QVERIFY(fake->messages.empty());
        // The engine receives the CR LF form of what the box holds.
        QCOMPARE(env->engine.MainText(), text::withCrLfBreaks(text.toStdU16String()));
        // Encode opens a modal dialog; the ModalCloser closing it exactly once shows that it
        // opened.
        QCOMPARE(env->modalCloser.rescues(), 1); // the dialog opened
    }
}

void MainFormTest::viewHasNoLengthLimit() {
    // 30000 is above the Add limit, yet View must pass the text on.
    const QString text = coverOfLength(30000);
    setText(text);
    button("cmdDecode")->click();
    // The text reaches the message dialog, which finds no message in it.
    QCOMPARE(fake->messages.size(), 1u);
    // The message comes from the dialog after it has searched the text, not from a length check.
    QCOMPARE(fake->messages[0].text, QStringLiteral("This piece of text does not appear to contain a hidden message."));
    QCOMPARE(env->engine.MainText(), text::withCrLfBreaks(text.toStdU16String()));
}

void MainFormTest::copy_data() {
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("copied");
    // With nothing selected the whole text is copied. Positions 6 to 13 of "alpha beta\ngamma"
    // give "beta\nga", with the LF kept on the clipboard.
    QTest::addRow("nothing selected") << 4 << 4 << false << QStringLiteral("alpha beta\ngamma");
    QTest::addRow("a selection across a line break") << 6 << 13 << false << QStringLiteral("beta\nga");
    QTest::addRow("clipboard fails") << 4 << 4 << true << QString();
}

void MainFormTest::copy() {
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(bool, fails);
    QFETCH(QString, copied);
    setText(QStringLiteral("alpha beta\ngamma"));
    QTextCursor cursor = txtMain->textCursor();
    cursor.setPosition(selectFrom);
    cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
    txtMain->setTextCursor(cursor);
    // Presetting the fake clipboard means a copy that wrote nothing would leave "old" and fail the
    // comparison.
    fake->clipboard = QStringLiteral("old");
    // When the fake clipboard fails, only an error box is expected and the clipboard content is
    // not checked.
    fake->clipboardFails = fails;

    button("cmdCopy")->click();

    if (fails) {
        QCOMPARE(fake->messages.size(), 1u);
        QCOMPARE(fake->messages[0].text, kClipboardError);
        QCOMPARE(fake->messages[0].icon, MessageIcon::Error);
    } else {
        QVERIFY(fake->messages.empty());
        QCOMPARE(fake->clipboard, copied);
    }
}

void MainFormTest::paste_data() {
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<std::optional<QString>>("clipboard");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");
    QTest::addRow("caret in the middle, nothing selected")
        << 5 << 5 << std::optional(QStringLiteral("new\ntext")) << QStringLiteral("new\ntext") << 0;
    // Positions 6 to 10 select "beta", so only that word is replaced.
    QTest::addRow("a selection") << 6 << 10 << std::optional(QStringLiteral("BETA"))
                                 << QStringLiteral("alpha BETA gamma") << 0;
    // An empty optional means the clipboard holds no text: one beep, no message, and the text is
    // unchanged.
    QTest::addRow("no text on the clipboard")
        << 0 << 5 << std::optional<QString>() << QStringLiteral("alpha beta gamma") << 1;
}

void MainFormTest::paste() {
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(std::optional<QString>, clipboard);
    QFETCH(QString, result);
    QFETCH(int, beeps);
    setText(QStringLiteral("alpha beta gamma"));
    QTextCursor cursor = txtMain->textCursor();
    cursor.setPosition(selectFrom);
    cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
    txtMain->setTextCursor(cursor);
    fake->clipboard = clipboard;

    button("cmdPaste")->click();

    QCOMPARE(text(), result);
    QCOMPARE(fake->beeps, beeps);
    QVERIFY(fake->messages.empty());
    // Every row ends with text in the box, so Encode is enabled.
    QVERIFY(button("cmdEncode")->isEnabled());
}

void MainFormTest::theBusyPointerShowsUntilATakenTextIsPainted_data() {
    QTest::addColumn<QString>("step");
    QTest::addRow("Paste button") << QStringLiteral("cmdPaste");
    QTest::addRow("paste keys") << QStringLiteral("keys");
    QTest::addRow("Remove message") << QStringLiteral("cmdRemove");
    // The step is a button's object name, "keys" for the paste shortcut, or "engine" for text set
    // straight from the engine side.
    QTest::addRow("the text that Add or View leaves") << QStringLiteral("engine");
}

// Laying out and painting a long text takes seconds: the pointer says so from the first change until the box
// has painted the new text, and then comes back.
void MainFormTest::theBusyPointerShowsUntilATakenTextIsPainted() {
    QFETCH(QString, step);
    // Doubling every space makes the text longer than the 2000 characters it starts from.
    const QString cover = coverOfLength(2000).replace(QStringLiteral(" "), QStringLiteral("  "));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    txtMain->setFocus();
    // Remove works on text already in the box, so that text is set before the watch starts and is
    // not recorded.
    if (step == QLatin1String("cmdRemove"))
        setText(cover);
    // Flushes pending paints and changes so that the watch sees only what the step causes.
    QApplication::processEvents();
    const PointerWatch watch(*txtMain);

    if (step == QLatin1String("keys")) {
        // The shortcut path uses the real application clipboard, not the fake one that the Paste
        // button reads.
        QApplication::clipboard()->setText(cover);
        QTest::keySequence(txtMain, QKeySequence::Paste);
    } else if (step == QLatin1String("engine")) {
        form->setCoverText(cover.toStdU16String());
    } else {
        fake->clipboard = cover;
        button(qPrintable(step))->click();
    }

    // Waits for at least one paint after the change, then for the override cursor to be removed.
    QTRY_VERIFY(!watch.busyWhenPainted.empty());
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!watch.busyWhenChanged.empty());
    // Every change must have happened under the busy pointer, and the first paint after it too.
    QVERIFY(std::ranges::all_of(watch.busyWhenChanged, std::identity()));
    QVERIFY(watch.busyWhenPainted.front());
}

void MainFormTest::aLongParagraphKeepsItsShapedTextForRepainting_data() {
    theBusyPointerShowsUntilATakenTextIsPainted_data();
}

// A paragraph of megabytes takes a second to shape: each painting, as at every blink of the caret, would shape it
// again unless its layout keeps what it shaped.
void MainFormTest::aLongParagraphKeepsItsShapedTextForRepainting() {
    QFETCH(QString, step);
    const QString paragraph = coverOfLength(100000);
    // Four blocks result: the short line, the first paragraph, an empty block and the second
    // paragraph, numbered 0 to 3.
    const QString cover = QStringLiteral("a short line\n") + paragraph + QStringLiteral("\n\n") + paragraph;
    txtMain->setFocus();
    if (step == QLatin1String("cmdRemove"))
        setText(cover);
    if (step == QLatin1String("keys")) {
        QApplication::clipboard()->setText(cover);
        QTest::keySequence(txtMain, QKeySequence::Paste);
    } else if (step == QLatin1String("engine")) {
        form->setCoverText(cover.toStdU16String());
    } else {
        fake->clipboard = cover;
        button(qPrintable(step))->click();
    }

    QCOMPARE(txtMain->document()->blockCount(), 4);
    // Blocks 1 and 3 are the long paragraphs whose layouts must keep their shaped text.
    for (const int paragraph : {1, 3})
        QVERIFY2(txtMain->document()->findBlockByNumber(paragraph).layout()->cacheEnabled(),
                 qPrintable(QString::number(paragraph)));
}

void MainFormTest::removeNormalisesTheSpacingAndReports_data() {
    QTest::addColumn<bool>("withMessage");
    QTest::addRow("text with a message") << true;
    QTest::addRow("text without a message") << false;
}

void MainFormTest::removeNormalisesTheSpacingAndReports() {
    QFETCH(bool, withMessage);
    QString words;
    // 120 words. Those with i % 9 == 8 (8, 17, … 116, thirteen of them) are followed by CR LF, the
    // rest by three spaces.
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("word%1%2").arg(i).arg(i % 9 == 8 ? QStringLiteral("\r\n") : QStringLiteral("   "));
    words += QStringLiteral("end");
    // The engine is used directly so that the cover text holds a real hidden message when the row
    // asks for one.
    engine::HushLatticeText writer;
    writer.SetMainText(words.toStdU16String());
    if (withMessage)
        writer.SetMessage(u"meet at noon");
    form->setCoverText(writer.MainText());

    // The report is the same success box whether or not a message was there.
    button("cmdRemove")->click();

    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, QStringLiteral("The hidden message has been successfully obliterated."));
    QCOMPARE(fake->messages[0].icon, MessageIcon::Information);
    QCOMPARE(fake->messages[0].caption, QStringLiteral("HushLattice"));
    QString expected = words;
    // Triple spaces collapse to one while the CR LF breaks stay.
    expected.replace(QStringLiteral("   "), QStringLiteral(" "));
    QCOMPARE(QString::fromStdU16String(form->coverText()), expected);
    // A fresh reader on the resulting text finds no message left.
    engine::HushLatticeText reader;
    reader.SetMainText(form->coverText());
    QVERIFY(reader.Message().empty());
}

void MainFormTest::backgroundIsTheTextureUntilTheWordOfHelp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    // Surrounding spaces and capitals still count as the word; a full stop, a space inside it or a
    // trailing line break do not.
    QTest::addRow("capitals with spaces around") << QStringLiteral("  PINECONES  ") << true;
    QTest::addRow("with a full stop") << QStringLiteral("pinecones.") << false;
    QTest::addRow("split in two") << QStringLiteral("pine cones") << false;
    QTest::addRow("on a line of its own") << QStringLiteral("pinecones\n") << false;
}

void MainFormTest::backgroundIsTheTextureUntilTheWordOfHelp() {
    QFETCH(QString, text);
    QFETCH(bool, plain);
    // The band between the title line and the text box shows nothing but the background.
    const QRect band(0, twipsToPixelsY(400), twipsToPixelsX(3000), twipsToPixelsY(250));
    const QColor beige(219, 206, 172);
    // Before any Help click the strip averages to beige within 4 per channel.
    QVERIFY(near(meanColour(form->grab().toImage(), band), beige, 4));

    setText(text);
    button("cmdHelp")->click();
    setText(QStringLiteral("anything else"));
    // A second click with other text does not undo the change, and Help leaves the box's text
    // alone.
    button("cmdHelp")->click();

    const QImage after = form->grab().toImage();
    if (plain) {
        // The top-left pixel equal to the mean shows a plain fill instead of the texture.
        QCOMPARE(after.pixelColor(band.topLeft()), QColor(192, 192, 255));
        QCOMPARE(meanColour(after, band), QColor(192, 192, 255));
    } else {
        QVERIFY(near(meanColour(after, band), beige, 4));
    }
    QCOMPARE(txtMain->toPlainText(), QStringLiteral("anything else"));
}

void MainFormTest::layoutAtTheMinimumSize() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The layout's client area is below the minimum width: showing widens it.
    QCOMPARE(form->width(), twipsToPixelsX(7300));
    form->resize(10, 10);
    // A request for 10 × 10 is held to the minimum of 7300 × 2000 twips; QTRY waits for the window
    // system to apply it.
    QTRY_COMPARE(form->size(), QSize(twipsToPixelsX(7300), twipsToPixelsY(2000)));

    // Twip-to-pixel rounding may move an edge by one pixel.
    const int onePixel = 1;
    QVERIFY(std::abs(button("cmdEncode")->x() - twipsToPixelsX(130)) <= onePixel);
    QVERIFY(std::abs(txtMain->height() - twipsToPixelsY(665)) <= onePixel);
    // Help's right edge sits 120 twips inside the window's right edge; geometry().right() is
    // inclusive, hence the + 1.
    QVERIFY(std::abs(button("cmdHelp")->geometry().right() + 1 - (form->width() - twipsToPixelsX(120))) <= onePixel);
    QVERIFY(std::abs(form->height() - button("cmdHelp")->geometry().bottom() - 1 - twipsToPixelsY(120)) <= onePixel);
    const QWidget* icon = form->findChild<QLabel*>(QStringLiteral("imgIcon"));
    // The icon's right edge lines up exactly with the text box's right edge.
    QCOMPARE(icon->geometry().right(), txtMain->geometry().right());
    QVERIFY(std::abs(icon->y() - twipsToPixelsY(112)) <= onePixel);
    const QWidget* web = form->findChild<QLabel*>(QStringLiteral("lblWeb"));
    // The link ends 120 twips to the left of the icon.
    QVERIFY(std::abs(icon->x() - web->geometry().right() - 1 - twipsToPixelsX(120)) <= onePixel);
}

void MainFormTest::maximisedWindowIsNotHeldToTheMinimum() {
    // A maximised window is as large as the screen; a hidden one keeps the size it is given, as a small screen would.
    form->resize(300, 100);
    form->setWindowState(Qt::WindowMaximized);
    // Called directly because a hidden window receives no resize event.
    form->Form_Resize();
    // Maximised, the form keeps 300 × 100 even though that is below the minimum, and lays its
    // controls out inside it.
    QCOMPARE(form->size(), QSize(300, 100));
    // The text box is the window width minus 240 twips.
    QVERIFY(std::abs(txtMain->width() - (300 - twipsToPixelsX(240))) <= 1);
    QVERIFY(std::abs(button("cmdHelp")->geometry().right() + 1 - (300 - twipsToPixelsX(120))) <= 1);

    form->setWindowState(Qt::WindowNoState);
    // Leaving the maximised state brings the minimum size back.
    QCOMPARE(form->size(), QSize(twipsToPixelsX(7300), twipsToPixelsY(2000)));
}

void MainFormTest::webLink_data() {
    QTest::addColumn<bool>("browserStarts");
    QTest::addRow("browser starts") << true;
    QTest::addRow("no browser") << false;
}

void MainFormTest::webLink() {
    QFETCH(bool, browserStarts);
    fake->browserStarts = browserStarts;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("lblWeb")), Qt::LeftButton);

    // The address is opened exactly once in both rows, so a browser that fails to start was still
    // asked.
    QCOMPARE(fake->openedAddresses, std::vector<QUrl>{QUrl(QStringLiteral("https://hushlattice.example/"))});
    if (browserStarts) {
        QVERIFY(fake->messages.empty());
    } else {
        QCOMPARE(fake->messages.size(), 1u);
        QCOMPARE(fake->messages[0].text, QStringLiteral("Sorry, the web browser could not be loaded."));
        QCOMPARE(fake->messages[0].icon, MessageIcon::Warning);
        QCOMPARE(fake->messages[0].caption, QStringLiteral("Error"));
    }
}

// The frame, widened to the minimum size on its first showing, is what is centred, not the client area.
void MainFormTest::opensCentredOnTheScreenByItsFrame() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QPoint centre = form->screen()->availableGeometry().center();
    // The frame, title bar included, is what must sit within one pixel of the centre of the
    // available area; QTRY allows for the window manager moving it after exposure.
    QTRY_VERIFY((form->frameGeometry().center() - centre).manhattanLength() <= 1);
}

void MainFormTest::theTextBoxHasAnAccessibleName() {
    // The interface is created by Qt's accessibility framework for the widget and reports its
    // accessible name.
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(txtMain);
    QVERIFY(text);
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Text to hide the message in"));
}

// Typing at once goes into the text, not to the link that the Tab key now reaches, where a space would open it.
void MainFormTest::theFocusStartsInTheText() {
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Right after activation, and with no setFocus call, the focus is in the text box.
    QCOMPARE(QApplication::focusWidget(), txtMain);
}

void MainFormTest::theWebLinkIsReachedAndOpenedWithTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

// Tab goes from the last button to the link, which screen readers know as a link, and a key opens it.
void MainFormTest::theWebLinkIsReachedAndOpenedWithTheKeyboard() {
    QFETCH(int, key);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* web = form->findChild<QLabel*>(QStringLiteral("lblWeb"));
    button("cmdHelp")->setFocus();
    // Help is the last button in the tab order, so the next Tab lands on the link.
    QTest::keyClick(button("cmdHelp"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), web);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(web);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), platform::AppIdentity::webAddress());
    // Each of Return, Enter and Space opens the same address that the link shows.
    QTest::keyClick(web, Qt::Key(key));
    QCOMPARE(fake->openedAddresses, std::vector<QUrl>{QUrl(platform::AppIdentity::webAddress())});
}

void MainFormTest::aKeyPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

// As on the desktop the window was made for, Enter presses the button that has the focus, as Space does.
void MainFormTest::aKeyPressesTheFocusedButton() {
    QFETCH(int, key);
    fake->clipboard = QStringLiteral("pasted words");
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    button("cmdPaste")->setFocus();
    // A keypad Enter carries the keypad modifier, as it would from a real keyboard.
    QTest::keyClick(button("cmdPaste"), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(text(), QStringLiteral("pasted words"));
    // Pressing leaves the focus on the button.
    QCOMPARE(QApplication::focusWidget(), button("cmdPaste"));
}

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        // Linearises an sRGB channel given in 0..1, using a straight line below 0.03928 and a
        // power curve above it.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // Ranges from 1 for equal colours to 21 for white against black: (1 + 0.05) / (0 + 0.05).
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Unlike the area version above, this one averages the whole image in floating point and builds
// the colour from the averaged fractions.
QColor meanColour(const QImage& image) {
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.redF();
            green += pixel.greenF();
            blue += pixel.blueF();
        }
    const double count = double(image.width()) * image.height();
    return QColor::fromRgbF(float(red / count), float(green / count), float(blue / count));
}

// Fusion's dark palette, as a desktop in a dark theme hands it to the program.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    // Only the active and inactive groups are set; the disabled group keeps its default colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Base, QColor(42, 42, 42));
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Link, QColor(42, 130, 218));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return dark;
}

} // namespace

void MainFormTest::textOnTheBackgroundStaysReadableUnderADarkPalette_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addRow("title line") << QByteArray("lblTitle");
    QTest::addRow("web link") << QByteArray("lblWeb");
    // The names are object names; a push button is sampled inside its frame, the labels over their
    // whole geometry.
    QTest::addRow("a button on the beige face") << QByteArray("cmdHelp");
}

// The texture stays beige under any palette, so what is written on it keeps its own dark colours: the drawn text
// stands out from the texture at least as far as the accessibility guidelines ask of body text (4.5 : 1).
void MainFormTest::textOnTheBackgroundStaysReadableUnderADarkPalette() {
    QFETCH(QByteArray, name);
    // The global style and palette are saved so they can be put back for the tests that run later.
    const QString previousStyle = QApplication::style()->name();
    const QPalette previousPalette = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    double best = 0;
    {
        // A separate form is built after the switch so that it takes the dark palette and Fusion
        // from construction.
        MainForm dark(env->engine);
        dark.Form_Load();
        auto* widget = dark.findChild<QWidget*>(QLatin1String(name));
        QVERIFY(widget);
        // Drawn over the window's own background, inside the button's frame.
        const QRect area =
            qobject_cast<QPushButton*>(widget) ? widget->geometry().adjusted(4, 4, -4, -4) : widget->geometry();
        const QImage drawn = dark.grab(area).toImage();
        // Each drawn pixel is compared with the texture's average colour.
        const QColor texture = meanColour(backgroundTexture());
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                best = std::max(best, contrast(drawn.pixelColor(x, y), texture));
    }
    // The scope has already destroyed the dark form; the globals are restored before the final
    // check so that a failure does not leave them changed.
    QApplication::setPalette(previousPalette);
    QApplication::setStyle(previousStyle);
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(best)));
}

// Creates the QApplication and runs the slots; the moc include that follows supplies the Q_OBJECT
// code for this class.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
