/*
 * Tests the help window that the main window's Help button opens. Each test builds a fresh
 * environment with a fake desktop, points the help folder at an empty temporary folder, and loads
 * a main form. A test then writes Help.txt there if it needs one, presses Help, and either finds
 * the resulting HelpForm among the top-level widgets or reads the single warning box that the fake
 * desktop recorded. Help windows have no owner, so cleanup deletes them first, and then tears the
 * rest down in the reverse of the order it was built.
 */
#include "ui/HelpForm.h"

#include "tests/ui/WindowTest.h"
#include "ui/MainForm.h"
#include "ui/Pictures.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

// Every unusable file, whatever the reason, must give exactly this wording.
const QString kUnusable =
    QStringLiteral("Sorry, Help cannot be displayed, because the file Help.txt is corrupt or not found.");

// Written writes the case's bytes, Missing creates nothing, and Folder creates a directory named
// Help.txt where the file should be.
enum class HelpFile { Written, Missing, Folder };

// The help windows that exist, shown or not.
QList<HelpForm*> helpWindows() {
    // qobject_cast keeps only the help windows, hidden ones included, so a window that is shut but
    // not yet deleted still counts here.
    QList<HelpForm*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpForm*>(window))
            windows.append(help);
    return windows;
}

// The help windows on screen.
int helpWindowsShown() {
    int shown = 0;
    for (const HelpForm* window : helpWindows())
        shown += window->isVisible();
    return shown;
}

} // namespace

class HelpFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void folderRule_data();
    void folderRule();
    void helpFile_data();
    void helpFile();
    void theWindow();
    void theShippedHelpLoads();
    void helpPressedTwiceShowsTheOpenWindow();
    void textBoxFillsTheWindow_data();
    void textBoxFillsTheWindow();
    void opensCentredOnTheScreenByItsFrame();
    void controlEndGoesToTheEndOfTheText_data();
    void controlEndGoesToTheEndOfTheText();

private:
    // The file is truncated, so writing shorter help over longer help leaves nothing of the old
    // text behind.
    void writeHelp(const QByteArray& contents) {
        QFile file(folder->filePath(QStringLiteral("Help.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(contents), contents.size());
    }
    // Help as the main window's Help button opens it.
    void pressHelp() { mainForm->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click(); }
    // The one help window, if one exists.
    static HelpForm* loadedHelp() { return helpWindows().size() == 1 ? helpWindows().front() : nullptr; }
    QPlainTextEdit* txtHelp(HelpForm* form) const {
        return form->findChild<QPlainTextEdit*>(QStringLiteral("txtHelp"));
    }

    std::unique_ptr<WindowTestEnvironment> env;
    FakeDesktop* fake = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<HelpFolderOverride> folderOverride;
    std::unique_ptr<MainForm> mainForm;
};

void HelpFormTest::init() {
    env = std::make_unique<WindowTestEnvironment>(20);
    // This points into env, so it is valid only until cleanup resets env.
    fake = &env->desktop;
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // The override needs the folder's path, so the folder is created and checked first.
    folderOverride = std::make_unique<HelpFolderOverride>(folder->path());
    mainForm = std::make_unique<MainForm>(env->engine);
    mainForm->Form_Load();
}

void HelpFormTest::cleanup() {
    // The help window has no owner: it outlives the main window.
    qDeleteAll(helpWindows());
    mainForm.reset();
    folderOverride.reset();
    folder.reset();
    env.reset();
}

void HelpFormTest::folderRule_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    // A trailing separator is not doubled, and the root folder gives "/Help.txt".
    QTest::addRow("a folder") << QStringLiteral("/opt/hushlattice") << QStringLiteral("/opt/hushlattice/Help.txt");
    QTest::addRow("a folder ending with a separator")
        << QStringLiteral("/opt/hushlattice/") << QStringLiteral("/opt/hushlattice/Help.txt");
    QTest::addRow("the root") << QStringLiteral("/") << QStringLiteral("/Help.txt");
}

void HelpFormTest::folderRule() {
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(helpFilePath(folder), path);
}

void HelpFormTest::helpFile_data() {
    QTest::addColumn<HelpFile>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("shown"); // null: the failure box and no window

    // 32767 bytes is the largest file accepted, and one more byte is refused.
    QTest::addRow("32767 bytes") << HelpFile::Written << QByteArray(32767, 'h') << QString(32767, QLatin1Char('h'));
    QTest::addRow("32768 bytes") << HelpFile::Written << QByteArray(32768, 'h') << QString();
    // That is 16382 + 4 + 16382 = 32768 bytes. The file is refused even though the text would be
    // short after trimming, because the limit applies to the file's bytes before trimming.
    QTest::addRow("32768 bytes of spaces around a word")
        << HelpFile::Written << QByteArray(16382, ' ') + "word" + QByteArray(16382, ' ') << QString();
    // Spaces alone trim to nothing and are refused, just as an empty file is.
    QTest::addRow("only spaces") << HelpFile::Written << QByteArray(40, ' ') << QString();
    QTest::addRow("empty") << HelpFile::Written << QByteArray() << QString();
    // Line breaks are not trimmed. Each CR LF and each bare LF becomes one "\n".
    QTest::addRow("only line breaks") << HelpFile::Written << QByteArray("\r\n\r\n\n") << QStringLiteral("\n\n\n");
    // Each byte is one character, as in Windows-1252, where E9 is é and 80 is €. Spaces at both
    // ends are trimmed, but the tab after the line break stays.
    QTest::addRow("single-byte characters, spaces around")
        << HelpFile::Written << QByteArray("  caf\xE9 \x80 5\r\n\tend  ")
        << QStringLiteral("caf\u00E9 \u20AC 5\n\tend");
    QTest::addRow("missing") << HelpFile::Missing << QByteArray() << QString();
    QTest::addRow("a folder in its place") << HelpFile::Folder << QByteArray() << QString();
}

void HelpFormTest::helpFile() {
    QFETCH(HelpFile, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, shown);
    if (file == HelpFile::Written)
        writeHelp(contents);
    else if (file == HelpFile::Folder)
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("Help.txt")));

    pressHelp();

    // A null expected text means exactly one warning box with an Ok button and no help window.
    if (shown.isNull()) {
        QCOMPARE(fake->messages.size(), 1u);
        QCOMPARE(fake->messages[0].text, kUnusable);
        QCOMPARE(fake->messages[0].icon, MessageIcon::Warning);
        QCOMPARE(fake->messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(fake->messages[0].caption, QStringLiteral("HushLattice"));
        QVERIFY(helpWindows().isEmpty());
    } else {
        QVERIFY(fake->messages.empty());
        HelpForm* form = loadedHelp();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(boxText(*txtHelp(form)), shown);
    }
}

void HelpFormTest::theWindow() {
    writeHelp("Some help.");
    pressHelp();
    HelpForm* form = loadedHelp();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("HushLattice Help"));
    // The size is given in twips, and each axis is converted on its own.
    QCOMPARE(form->size(), QSize(twipsToPixelsX(6540), twipsToPixelsY(3825)));
    QVERIFY(!form->isModal());
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form->windowIcon().pixmap(32).toImage() != programIcon().pixmap(32).toImage());

    // Read-only, and no text cursor: the box takes no keyboard selection.
    QPlainTextEdit* box = txtHelp(form);
    QVERIFY(box->isReadOnly());
    QVERIFY(!(box->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard)));
    // Typing must leave the text unchanged, because the box is read-only.
    QTest::keyClicks(box, QStringLiteral("typed"));
    QCOMPARE(boxText(*box), QStringLiteral("Some help."));
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QStringLiteral("Help text"));
}

// The help text that the build puts beside the program is accepted as it stands.
void HelpFormTest::theShippedHelpLoads() {
    const HelpFolderOverride programFolder(QStringLiteral(HUSHLATTICE_PROGRAM_FOLDER));
    pressHelp();
    QVERIFY(fake->messages.empty());
    HelpForm* form = loadedHelp();
    QVERIFY(form);
    QVERIFY(boxText(*txtHelp(form)).startsWith(QStringLiteral("HUSHLATTICE HELP\n")));
}

void HelpFormTest::helpPressedTwiceShowsTheOpenWindow() {
    writeHelp("first");
    pressHelp();
    // The QPointer becomes null when the window is deleted, which lets the test see that closing
    // unloads it.
    QPointer<HelpForm> form = loadedHelp();
    QVERIFY(form);

    // The file changes; the open window is shown again, not loaded again.
    writeHelp("second");
    pressHelp();
    QCOMPARE(loadedHelp(), form.data());
    QCOMPARE(helpWindowsShown(), 1);
    QCOMPARE(boxText(*txtHelp(form)), QStringLiteral("first"));

    // Closing unloads it: the next press reads the file afresh.
    form->close();
    // The check is repeated while events are handled until the window is gone, so that the next
    // press cannot find the old one.
    QTRY_VERIFY(form.isNull());
    pressHelp();
    QVERIFY(loadedHelp());
    QCOMPARE(boxText(*txtHelp(loadedHelp())), QStringLiteral("second"));
    QCOMPARE(helpWindowsShown(), 1);
    QVERIFY(fake->messages.empty());
}

void HelpFormTest::textBoxFillsTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addRow("smaller") << QSize(150, 90);
    QTest::addRow("larger") << QSize(900, 700);
}

void HelpFormTest::textBoxFillsTheWindow() {
    QFETCH(QSize, size);
    writeHelp("Some help.");
    pressHelp();
    HelpForm* form = loadedHelp();
    QVERIFY(form);
    // The window must be on screen before it is resized, or the window system may apply its own
    // size after the resize.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->resize(size);
    QTRY_COMPARE(form->size(), size);
    // The text box must cover the whole client area from its top-left corner.
    QCOMPARE(txtHelp(form)->geometry(), QRect(QPoint(0, 0), size));
}

void HelpFormTest::opensCentredOnTheScreenByItsFrame() {
    writeHelp("Some help.");
    pressHelp();
    HelpForm* form = loadedHelp();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QPoint centre = form->screen()->availableGeometry().center();
    // The frame, title bar included, is centred rather than the client area, and a one-pixel slack
    // allows for rounding the centre of an odd size.
    QTRY_VERIFY((form->frameGeometry().center() - centre).manhattanLength() <= 1);
}

void HelpFormTest::controlEndGoesToTheEndOfTheText_data() {
    QTest::addColumn<QKeySequence::StandardKey>("key");
    QTest::addColumn<bool>("toTheEnd");
    QTest::addRow("Ctrl+End") << QKeySequence::MoveToEndOfDocument << true;
    QTest::addRow("Ctrl+Home") << QKeySequence::MoveToStartOfDocument << false;
}

// The read-only help text takes the keys that go to its ends, as a reader expects.
void HelpFormTest::controlEndGoesToTheEndOfTheText() {
    QFETCH(QKeySequence::StandardKey, key);
    QFETCH(bool, toTheEnd);
    // 300 lines is enough to give the box a vertical scroll range at the window's size, which is
    // checked at 689.
    QByteArray help;
    for (int line = 0; line < 300; ++line)
        help += "A line of help text.\r\n";
    writeHelp(help + "The last line.");
    pressHelp();
    HelpForm* form = loadedHelp();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QScrollBar* bar = txtHelp(form)->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Starting halfway down means that both keys must move the scroll bar for the check to pass.
    bar->setValue(bar->maximum() / 2);
    QTest::keySequence(txtHelp(form), QKeySequence(key));
    QCOMPARE(bar->value(), toTheEnd ? bar->maximum() : bar->minimum());
}

QTEST_MAIN(HelpFormTest)
#include "HelpFormTest.moc"
