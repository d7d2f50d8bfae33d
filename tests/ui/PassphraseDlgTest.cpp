#include "ui/PassphraseDlg.h"

#include "tests/ui/ModalCloser.h"
#include "ui/Desktop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

using namespace hushlattice;

namespace {

const QString Greek = QStringLiteral("\u03b4\u03ad\u03bb\u03c4\u03b1 7");

std::string bytesOf(const protection::SecretBytes& secret) {
    return std::string(reinterpret_cast<const char*>(secret.data()), secret.size());
}

QLineEdit* box(QWidget& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* button(QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class PassphraseDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() { closer.start(5000); }
    void cleanup() { closer.stop(); }

    void askedTwiceOkWaitsUntilTheTwoAgree();
    void askedOnceHasOneBox();
    void theDesktopAsksInTheWindow_data();
    void theDesktopAsksInTheWindow();

private:
    ModalCloser closer;
};

void PassphraseDlgTest::askedTwiceOkWaitsUntilTheTwoAgree() {
    PassphraseDlg dialog(PassphraseAsking::Twice, nullptr);
    QLineEdit* first = box(dialog, "txtPassphrase");
    QLineEdit* again = box(dialog, "txtAgain");
    QVERIFY(first && again);
    QCOMPARE(first->echoMode(), QLineEdit::Password);
    QCOMPARE(again->echoMode(), QLineEdit::Password);
    auto* differ = dialog.findChild<QLabel*>(QStringLiteral("lblDiffer"));
    QPushButton* ok = button(dialog, "cmdOK");

    QVERIFY(!ok->isEnabled());
    first->setText(Greek);
    QVERIFY(!ok->isEnabled());
    QVERIFY(!differ->isVisibleTo(&dialog));
    again->setText(QStringLiteral("\u03b4\u03ad\u03bb"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(differ->isVisibleTo(&dialog));
    again->setText(Greek);
    QVERIFY(ok->isEnabled());
    QVERIFY(!differ->isVisibleTo(&dialog));

    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(bytesOf(dialog.takePassphrase()), Greek.toUtf8().toStdString());
    QVERIFY(first->text().isEmpty() && again->text().isEmpty());
}

void PassphraseDlgTest::askedOnceHasOneBox() {
    PassphraseDlg dialog(PassphraseAsking::Once, nullptr);
    QVERIFY(!box(dialog, "txtAgain"));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("lblDiffer")));
    QVERIFY(!button(dialog, "cmdOK")->isEnabled());
    QTest::keyClicks(box(dialog, "txtPassphrase"), QStringLiteral("tango"));
    QVERIFY(button(dialog, "cmdOK")->isEnabled());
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
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<PassphraseDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked = true;
        box(*dialog, "txtPassphrase")->setText(Greek);
        box(*dialog, "txtAgain")->setText(Greek);
        button(*dialog, confirm ? "cmdOK" : "cmdCancel")->click();
    });
    const std::optional<protection::SecretBytes> passphrase = desktop().askPassphrase(PassphraseAsking::Twice);
    QVERIFY(asked);
    QCOMPARE(closer.rescues(), 0);
    QCOMPARE(passphrase.has_value(), confirm);
    if (confirm)
        QCOMPARE(bytesOf(*passphrase), Greek.toUtf8().toStdString());
}

QTEST_MAIN(PassphraseDlgTest)
#include "PassphraseDlgTest.moc"
