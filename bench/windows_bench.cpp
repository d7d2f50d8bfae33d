// How long the main window is blocked by a long cover text, and for how much of that no busy pointer shows: a paste
// into its text box (the Paste button and the paste keys), the text that Remove message (as Add and View on OK)
// puts back, Add message and View message, each with the events it leaves over the next second and a half, when
// the text box's caret blinks. Run it under an X server or with QT_QPA_PLATFORM=offscreen; it prints milliseconds.
#include "hushlattice/HushLatticeText.h"
#include "tests/ui/WindowTest.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <cstdio>
#include <functional>
#include <vector>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

constexpr qsizetype kLength = 5 * 1024 * 1024;
constexpr int kSettleMilliseconds = 1500;
// An event that keeps the window from answering for longer than this counts as blocking it.
constexpr qint64 kBlockingNanoseconds = 50'000'000;

bool busy() {
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

// Time blocked, and the part of it without the busy pointer, in nanoseconds.
struct Blocked {
    qint64 all = 0;
    qint64 unmarked = 0;

    void add(qint64 nanoseconds, bool marked) {
        all += nanoseconds;
        if (!marked)
            unmarked += nanoseconds;
    }
};

// The application, timing every event that blocks it.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    Blocked* blocked = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        // Only the outermost event counts: the events sent while it is handled are part of its time.
        if (depth_ > 0)
            return QApplication::notify(receiver, event);
        const bool marked = busy();
        QElapsedTimer clock;
        clock.start();
        ++depth_;
        const bool done = QApplication::notify(receiver, event);
        --depth_;
        if (blocked && clock.nsecsElapsed() > kBlockingNanoseconds)
            blocked->add(clock.nsecsElapsed(), marked);
        return done;
    }

private:
    int depth_ = 0;
};

// Prose in lines of 64 characters, or all of it on one line.
QString cover(bool lines) {
    const QString words = QStringLiteral("the old miller walked along the river road every quiet morning ");
    QString text;
    text.reserve(kLength);
    while (text.size() < kLength) {
        text += words;
        if (lines)
            text.back() = QLatin1Char('\n');
    }
    text.truncate(kLength);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    TimedApplication application(argc, argv);
    WindowTestEnvironment env;
    MainForm form(env.engine);
    form.Form_Load();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("txtMain"));
    box->setFocus();
    bool changedWhileBusy = false;
    QObject::connect(box->document(), &QTextDocument::contentsChanged, [&] { changedWhileBusy = busy(); });

    // The step itself counts as marked when the box's text changed under the busy pointer.
    const auto measure = [&](const std::function<void()>& step) {
        Blocked blocked;
        changedWhileBusy = false;
        QElapsedTimer clock;
        clock.start();
        step();
        blocked.add(clock.nsecsElapsed(), changedWhileBusy || busy());
        application.blocked = &blocked;
        QTest::qWait(kSettleMilliseconds);
        application.blocked = nullptr;
        return blocked;
    };
    const auto click = [&](const char* name) {
        return [&form, name] { form.findChild<QPushButton*>(QLatin1String(name))->click(); };
    };

    std::printf("5 MiB text, blocked ms / of which without the busy pointer\n");
    std::printf("%-12s %14s %14s %14s %14s %14s\n", "", "Paste", "paste keys", "text put back", "Add", "View");
    for (const bool lines : {true, false}) {
        const QString text = cover(lines);
        env.desktop.clipboard = text;
        QApplication::clipboard()->setText(text);
        const std::u16string engineText = text.toStdU16String();
        std::vector<Blocked> row;
        box->clear();
        row.push_back(measure(click("cmdPaste")));
        box->clear();
        row.push_back(measure([&] { QTest::keySequence(box, QKeySequence::Paste); }));
        row.push_back(measure([&] { form.setCoverText(engineText); }));
        row.push_back(measure(click("cmdEncode")));
        row.push_back(measure(click("cmdDecode")));
        std::printf("%-12s", lines ? "in lines" : "one line");
        for (const Blocked& blocked : row)
            std::printf(" %7.0f / %4.0f", double(blocked.all) / 1e6, double(blocked.unmarked) / 1e6);
        std::printf("\n");
        env.desktop.messages.clear();
    }
    return 0;
}
