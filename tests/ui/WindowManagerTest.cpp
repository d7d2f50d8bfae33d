#include "hushlattice/HushLatticeText.h"
#include "tests/ui/ModalCloser.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxes.h"
#include "ui/MsgInfo.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// Where the windows open under a real window manager, which draws title bars and frames that the offscreen
// platform does not: run on an X server with a window manager (scripts: Xvfb and openbox).
class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void init() { closer.start(5000); }
    void cleanup() { closer.stop(); }

    void aMessageBoxOpensCentredOnItsOwner();
    void theInformationWindowKeepsItsTitleBarOnTheScreen();

private:
    ModalCloser closer;
};

// Frame centre on frame centre, as the program's own dialogs open, once the window manager has framed the box.
void WindowManagerTest::aMessageBoxOpensCentredOnItsOwner() {
    engine::HushLatticeText engine;
    MainForm form(engine);
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const auto offCentre = [&form](const QWidget& box) {
        return (box.frameGeometry().center() - form.frameGeometry().center()).manhattanLength();
    };
    bool exposed = false;
    bool centred = false;
    QRect box;
    QTimer::singleShot(0, this, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        exposed = QTest::qWaitForWindowExposed(shown);
        centred = QTest::qWaitFor([&] { return offCentre(*shown) <= 2; });
        box = shown->frameGeometry();
        shown->close();
    });
    showMessage(QStringLiteral("The hidden message has been successfully obliterated."), MessageIcon::Information);
    QCOMPARE(closer.rescues(), 0);
    QVERIFY(exposed);
    QVERIFY2(centred,
             qPrintable(QStringLiteral("box %1, owner %2").arg(describe(box), describe(form.frameGeometry()))));
}

// The message dialog at the top of the screen: the information window, centred on it, would put its title bar
// above the screen.
void WindowManagerTest::theInformationWindowKeepsItsTitleBarOnTheScreen() {
    engine::HushLatticeText engine;
    std::u16string cover = u"ab";
    for (int i = 0; i < 500; ++i)
        cover += u" ab";
    engine.SetMainText(cover);
    QDialog owner; // as wide as the message dialog and lower than the information window
    owner.resize(337, 122);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect area = owner.screen()->availableGeometry();
    owner.move(area.center().x() - owner.frameGeometry().width() / 2, area.top());
    QTRY_COMPARE(owner.frameGeometry().top(), area.top());

    MsgInfo info(engine, programIcon(), &owner);
    info.Form_Load();
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QTRY_VERIFY2(area.contains(info.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1 in %2").arg(describe(info.frameGeometry()), describe(area))));
}

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
