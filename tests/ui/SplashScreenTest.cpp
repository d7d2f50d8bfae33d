/*
 * Checks the splash window that opens in front of the hidden main window: its layout after
 * loading, that every way of closing it makes the main window visible, and how its web link
 * behaves with a fake desktop that can refuse to start a browser. init builds a fresh environment,
 * then a loaded main form, then a loaded splash given that form, for each test function. cleanup
 * destroys them in the reverse order, because the splash is built on the main form and the main
 * form on the environment's engine. Tests that need the splash active in front call showSplash
 * first.
 */
#include "ui/SplashScreen.h"

#include "hushlattice/Version.h"
#include "platform/AppIdentity.h"
#include "tests/ui/WindowTest.h"
#include "ui/MainForm.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

// The rows of the data-driven closing test: the OK button, the two Enter keys, Escape, and a plain
// close() as the window manager would send.
enum class WayOut { Ok, Enter, Return, Escape, WindowManager };

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadingFillsTheWindow();
    void everyWayOutShowsTheMainWindow_data();
    void everyWayOutShowsTheMainWindow();
    void webLink();
    void keysWorkAgainAfterTheWebLinkErrorBox();
    void theWebLinkIsReachedAndOpenedWithTheKeyboard();

private:
    // The start of a run: the main window loaded but hidden, and the splash shown in front of it.
    void showSplash() {
        splash->show();
        splash->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(splash.get()));
    }

    std::unique_ptr<WindowTestEnvironment> env;
    // Points into env's desktop, so it is valid only while env lives; init sets it again for each
    // test.
    FakeDesktop* fake = nullptr;
    std::unique_ptr<MainForm> mainForm;
    std::unique_ptr<SplashScreen> splash;
};

void SplashScreenTest::init() {
    // A 20 ms closer interval means any modal window left open is closed almost at once rather
    // than stalling the test.
    env = std::make_unique<WindowTestEnvironment>(20);
    fake = &env->desktop;
    mainForm = std::make_unique<MainForm>(env->engine);
    // The main form is loaded before the splash is built, so its lblWeb exists when
    // loadingFillsTheWindow compares the two links.
    mainForm->Form_Load();
    splash = std::make_unique<SplashScreen>(*mainForm);
    splash->Form_Load();
}

void SplashScreenTest::cleanup() {
    splash.reset();
    mainForm.reset();
    env.reset();
}

void SplashScreenTest::loadingFillsTheWindow() {
    QVERIFY(!splash->isVisible());
    QVERIFY(!mainForm->isVisible());

    // The expected size is given in twips and converted to pixels separately for each axis, as the
    // two axes can have different scales.
    QCOMPARE(splash->size(), QSize(twipsToPixelsX(5055), twipsToPixelsY(4245)));
    const auto* title = splash->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QCOMPARE(title->text(), QStringLiteral("HushLattice %1.%2").arg(kMajorVersion).arg(kMinorVersion));
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblInfo"))->text(), platform::AppIdentity::legalNotice());
    const auto* icon = splash->findChild<QLabel*>(QStringLiteral("imgIcon"));
    QVERIFY(!icon->pixmap().isNull());
    QCOMPARE(icon->toolTip(), title->text());
    // QRect::right() is the last pixel column inside the icon, so the gap to the splash's right
    // edge is width minus right minus 1, expected to equal 120 twips.
    QCOMPARE(splash->width() - icon->geometry().right() - 1, twipsToPixelsX(120));
    // The border frame must cover the whole client area.
    QCOMPARE(splash->findChild<QFrame*>(QStringLiteral("shpBorder"))->geometry(), splash->rect());

    const auto* web = splash->findChild<QLabel*>(QStringLiteral("lblWeb"));
    const auto* mainWeb = mainForm->findChild<QLabel*>(QStringLiteral("lblWeb"));
    QCOMPARE(web->text(), mainWeb->text());
    QCOMPARE(web->toolTip(), mainWeb->toolTip());
    QCOMPARE(web->cursor().shape(), mainForm->webLinkCursor().shape());
    QVERIFY(web->geometry().right() < splash->width());

    const auto* ok = splash->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // As the default button, OK is what the Enter and Return rows of everyWayOutShowsTheMainWindow
    // press.
    QVERIFY(ok->isDefault());
}

void SplashScreenTest::everyWayOutShowsTheMainWindow_data() {
    QTest::addColumn<WayOut>("way");
    QTest::addRow("OK") << WayOut::Ok;
    QTest::addRow("Enter") << WayOut::Enter;
    QTest::addRow("Return") << WayOut::Return;
    QTest::addRow("Esc") << WayOut::Escape;
    QTest::addRow("closed by the window manager") << WayOut::WindowManager;
}

void SplashScreenTest::everyWayOutShowsTheMainWindow() {
    QFETCH(WayOut, way);
    showSplash();
    QVERIFY(!mainForm->isVisible());

    switch (way) {
    case WayOut::Ok:
        splash->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        break;
    case WayOut::Enter:
        QTest::keyClick(splash.get(), Qt::Key_Enter);
        break;
    case WayOut::Return:
        QTest::keyClick(splash.get(), Qt::Key_Return);
        break;
    case WayOut::Escape:
        QTest::keyClick(splash.get(), Qt::Key_Escape);
        break;
    case WayOut::WindowManager:
        splash->close();
        break;
    }

    // Hiding may happen through the event loop, so this waits; the main window must be visible
    // once the splash is gone.
    QTRY_VERIFY(!splash->isVisible());
    QVERIFY(mainForm->isVisible());
}

void SplashScreenTest::webLink() {
    showSplash();
    // With browserStarts false the fake desktop fails to open the address, so the splash must
    // record exactly one attempt and show one error message.
    fake->browserStarts = false;
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("lblWeb")), Qt::LeftButton);

    QCOMPARE(fake->openedAddresses, std::vector<QUrl>{QUrl(platform::AppIdentity::webAddress())});
    QCOMPARE(fake->messages.size(), 1u);
    QCOMPARE(fake->messages[0].text, QStringLiteral("Sorry, the web browser could not be loaded."));
    // A failed link leaves the splash open.
    QVERIFY(splash->isVisible());
}

// The error box takes the focus while it is up; once it is gone, Enter presses OK without a click on the splash.
void SplashScreenTest::keysWorkAgainAfterTheWebLinkErrorBox() {
    showSplash();
    fake->browserStarts = false;
    // Runs while the fake error box is up: a real window is shown and activated so that focus
    // really leaves the splash, as a real message box would take it.
    fake->whileBoxShows = [] {
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    };
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("lblWeb")), Qt::LeftButton);
    QCOMPARE(fake->messages.size(), 1u);

    // Activation comes back to the splash asynchronously after the box closes, hence the wait;
    // focus must land on OK again.
    QTRY_COMPARE(QApplication::activeWindow(), splash.get());
    QCOMPARE(QApplication::focusWidget(), splash->findChild<QPushButton*>(QStringLiteral("cmdClose")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(mainForm->isVisible());
    QVERIFY(!splash->isVisible());
}

// Tab goes from OK to the link; Enter there opens the web page rather than pressing OK.
void SplashScreenTest::theWebLinkIsReachedAndOpenedWithTheKeyboard() {
    showSplash();
    auto* web = splash->findChild<QLabel*>(QStringLiteral("lblWeb"));
    // Focus starts on OK here, so a single Tab must reach the link.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), web);
    QTest::keyClick(web, Qt::Key_Return);
    QCOMPARE(fake->openedAddresses, std::vector<QUrl>{QUrl(platform::AppIdentity::webAddress())});
    // Return on the focused link opens the address and does not press OK, so the splash stays
    // open.
    QVERIFY(splash->isVisible());
}

QTEST_MAIN(SplashScreenTest)
#include "SplashScreenTest.moc"
