#include "ui/MsgInfo.h"

#include "hushlattice/MessageCost.h"
#include "protection/Protection.h"
#include "tests/engine/FakePlatform.h"
#include "tests/ui/WindowTest.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"
#include "ui/Shapes.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

using namespace hushlattice;
using namespace hushlattice::ui;

namespace {

const QString kUnknown = QStringLiteral("(unknown)");
const QString kNoRoom = QStringLiteral("(insufficient space to store information)");
const QString kCorrupt = QStringLiteral("(information is corrupt)");
const QString kWrittenAt = QStringLiteral("14:05 on Friday, 12 March 2004"); // the writer's clock

// The gaps, in spaces, of a line of `gaps` single spaces between two-letter words after an application titled
// `title` wrote `message` into it.
std::vector<int> written(const std::u16string& message, int gaps, const std::u16string& title = u"HushLattice") {
    auto platform = engine::MakeFakePlatform();
    platform->title = title;
    engine::HushLatticeText writer(platform);
    std::u16string line = u"ab";
    for (int i = 0; i < gaps; ++i)
        line += u" ab";
    writer.SetMainText(line);
    writer.SetMessage(message);
    std::vector<int> widths;
    bool inGap = false;
    for (const char16_t c : writer.MainText()) {
        if (c == u' ' && !inGap)
            widths.push_back(0);
        inGap = c == u' ';
        if (inGap)
            ++widths.back();
    }
    return widths;
}

// A cover text with gaps as wide as given and a room of exactly `roomBits`: the last roomBits / 2 gaps lie on one
// line of two-letter words, and each gap before them on a line of its own after a one-letter word, where a gap
// carries a digit but adds no room.
QString coverText(const std::vector<int>& widths, int roomBits) {
    const std::size_t uncounted = widths.size() - roomBits / 2;
    QString text;
    for (std::size_t i = 0; i < uncounted; ++i)
        text += QStringLiteral("a%1b\r\n").arg(QString(widths[i], QLatin1Char(' ')));
    text += QStringLiteral("ab");
    for (std::size_t i = uncounted; i < widths.size(); ++i)
        text += QString(widths[i], QLatin1Char(' ')) + QStringLiteral("ab");
    return text;
}

QString coverText(const std::vector<int>& widths) {
    return coverText(widths, static_cast<int>(widths.size()) * 2);
}

// Gap pairs that disagree, one after another: n + 1 gaps of alternating widths give n errors.
std::vector<int> withDisagreements(std::vector<int> widths, int errors) {
    for (int i = 0; i <= errors; ++i)
        widths.push_back(1 + i % 2);
    return widths;
}

// The last stream digit, the information block's check digit, changed in both of its gaps.
std::vector<int> withLastDigitChanged(std::vector<int> widths) {
    for (std::size_t i = widths.size() - 2; i < widths.size(); ++i)
        widths[i] = widths[i] % 4 + 1;
    return widths;
}

// The width and height of what is drawn on an image, apart from the background.
QSize drawnExtent(const QImage& image, const QColor& background) {
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
    return drawn.size();
}

bool withinAPixel(int pixels, double twips) {
    return std::abs(pixels - twips / twipsPerPixelY()) <= 1;
}

} // namespace

class MsgInfoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFollowsItsLayout();
    void informationTexts_data();
    void informationTexts();
    void sizesAndBars_data();
    void sizesAndBars();
    void errorCount_data();
    void errorCount();
    void opensOverItsOwnerAndCloses_data();
    void opensOverItsOwnerAndCloses();
    void saysWhenTheMessageIsProtected_data();
    void saysWhenTheMessageIsProtected();
    void namesWhatARepairSetRight_data();
    void namesWhatARepairSetRight();
    void barsAndKeysSayWhatTheyShow_data();
    void barsAndKeysSayWhatTheyShow();
    void staysInsideTheScreen_data();
    void staysInsideTheScreen();
    void aFrameIsMovedIntoTheArea_data();
    void aFrameIsMovedIntoTheArea();

private:
    // Hands the cover text to the engine, as the main window does before the message dialog opens, read by an
    // application titled `title`; then builds and loads the window.
    void readCover(const QString& cover, const std::u16string& title = u"HushLattice", QWidget* owner = nullptr);
    QLabel* value(int index) const { return form->findChild<QLabel*>(QStringLiteral("lblInfo%1").arg(index)); }
    Shape* shape(const QString& name) const { return form->findChild<Shape*>(name); }

    std::unique_ptr<WindowTestEnvironment> env;
    std::unique_ptr<QDialog> owner; // outlives the window it owns
    std::unique_ptr<MsgInfo> form;
};

void MsgInfoTest::init() {
    env = std::make_unique<WindowTestEnvironment>();
}

void MsgInfoTest::cleanup() {
    form.reset();
    owner.reset();
    env.reset();
}

void MsgInfoTest::readCover(const QString& cover, const std::u16string& title, QWidget* owner) {
    env->platform->title = title;
    env->engine.SetMainText(cover.toStdU16String());
    form = std::make_unique<MsgInfo>(env->engine, programIcon(), owner);
    form->Form_Load();
}

void MsgInfoTest::windowFollowsItsLayout() {
    readCover(coverText(written(u"abcdefghij", 500)));
    QCOMPARE(form->windowTitle(), QStringLiteral("Message Information"));
    QCOMPARE(form->size(), QSize(twipsToPixelsX(4920), twipsToPixelsY(4755)));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!form->isVisible()); // loading does not show the window

    const QStringList descriptions = {
        QStringLiteral("Application used to create the message:"),
        QStringLiteral("Time and date on which the message was created:"),
        QStringLiteral("Amount of data required to store the message:"),
        QStringLiteral("Total amount of data that can be hidden in the text:"),
        QStringLiteral("Number of minor errors detected in the data:"),
        QStringLiteral("Amount of data required to store additional information:"),
    };
    for (int i = 0; i < 6; ++i) {
        const auto* description = form->findChild<QLabel*>(QStringLiteral("lblDesc%1").arg(i));
        QCOMPARE(description->text(), descriptions[i]);
        QVERIFY(!description->font().bold());
        QCOMPARE(value(i)->font().pointSizeF(), 8.25);
        QVERIFY(value(i)->font().bold());
        QVERIFY(value(i)->font().families().startsWith(QStringLiteral("MS Sans Serif")));
    }

    // The main window's icon, its right margin equal to its top margin.
    const auto* icon = form->findChild<QLabel*>(QStringLiteral("imgIcon"));
    QCOMPARE(icon->pixmap().toImage(), programIcon().pixmap(icon->size()).toImage());
    QCOMPARE(form->width() - 1 - icon->geometry().right(), icon->y());
    QCOMPARE(icon->y(), twipsToPixelsY(120));

    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("cmdClose"))->isDefault());
    QCOMPARE(form->findChild<Line*>(QStringLiteral("linSep0"))->y(), twipsToPixelsY(1440));
    QCOMPARE(form->findChild<Line*>(QStringLiteral("linSep1"))->y(), twipsToPixelsY(3600));

    // Yellow bar over blue bar over grey bar, each with a black border; the keys in the bars' colours.
    const QImage image = form->grab().toImage();
    const auto colourAt = [&](const QPoint& point) { return image.pixelColor(point); };
    const QRect message = shape(QStringLiteral("shpLength0"))->geometry();
    const QRect info = shape(QStringLiteral("shpLength1"))->geometry();
    const QRect whole = shape(QStringLiteral("shpLength2"))->geometry();
    QCOMPARE(colourAt(message.center()), QColor(255, 255, 0));
    QCOMPARE(colourAt(info.center()), QColor(0, 0, 255));
    QCOMPARE(colourAt(QPoint(whole.center().x(), info.bottom() + 3)), QColor(192, 192, 192));
    QCOMPARE(colourAt(QPoint(message.center().x(), message.bottom())), QColor(0, 0, 0));
    QCOMPARE(info.top(), message.bottom()); // the two bars share a border
    QCOMPARE(colourAt(whole.topLeft()), QColor(0, 0, 0));
    QCOMPARE(colourAt(whole.bottomRight()), QColor(0, 0, 0));
    QCOMPARE(colourAt(shape(QStringLiteral("shpKey0"))->geometry().center()), QColor(255, 255, 0));
    QCOMPARE(colourAt(shape(QStringLiteral("shpKey1"))->geometry().center()), QColor(0, 0, 255));

    // The keys are circles, as wide as they are high, although their places are wider than high.
    for (const char* key : {"shpKey0", "shpKey1"}) {
        const QImage drawn = shape(QLatin1String(key))->grab().toImage();
        const QSize extent = drawnExtent(drawn, form->palette().color(QPalette::Window));
        QCOMPARE(extent.width(), extent.height());
    }
}

void MsgInfoTest::informationTexts_data() {
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QLocale>("locale");
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    QTest::addRow("made by this program") << coverText(written(u"Hi", 100)) << QStringLiteral("HushLattice")
                                          << QStringLiteral("HushLattice 1") << kWrittenAt << english;
    // The C locale's own short time has seconds; the window shows hours and minutes in every locale.
    QTest::addRow("C locale") << coverText(written(u"Hi", 100)) << QStringLiteral("HushLattice")
                              << QStringLiteral("HushLattice 1") << kWrittenAt << QLocale::c();
    QTest::addRow("made by an application with an ampersand in its name")
        << coverText(written(u"Hi", 200, u"Acme & Co")) << QStringLiteral("Acme & Co") << QStringLiteral("Acme & Co 1")
        << kWrittenAt << english;
    QTest::addRow("no message") << coverText(std::vector<int>(100, 2)) << QStringLiteral("HushLattice") << kUnknown
                                << kUnknown << english;
    QTest::addRow("cut short after the message block")
        << coverText(written(u"Hi", 22)) << QStringLiteral("HushLattice") << kNoRoom << kNoRoom << english;
    QTest::addRow("information check digit fails") << coverText(withLastDigitChanged(written(u"Hi", 58)))
                                                   << QStringLiteral("HushLattice") << kCorrupt << kCorrupt << english;
}

void MsgInfoTest::informationTexts() {
    QFETCH(QString, cover);
    QFETCH(QString, title);
    QFETCH(QString, creator);
    QFETCH(QString, created);
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    readCover(cover, title.toStdU16String());
    QCOMPARE(value(0)->text(), creator);
    QCOMPARE(value(1)->text(), created);
    // Shown as itself: no access key is made of an ampersand.
    QCOMPARE(value(0)->textFormat(), Qt::PlainText);
}

void MsgInfoTest::sizesAndBars_data() {
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("messageSize");
    QTest::addColumn<QString>("infoSize");
    QTest::addColumn<QString>("room");
    QTest::addColumn<double>("messageBar");
    QTest::addColumn<std::optional<double>>("infoBar"); // nothing: hidden

    // The message's size is its whole block: its start digit and characters (124 bits for ten letters), its
    // terminator and its check digit (16 bits); 38 bits of information, in a room of 1,000 bits.
    QTest::addRow("ten letters in 1,000 bits")
        << coverText(written(u"abcdefghij", 500)) << QStringLiteral("HushLattice") << QStringLiteral("140 bits  (14%)")
        << QStringLiteral("38 bits  (4%)") << QStringLiteral("1,000 bits") << 237.3 << std::optional(64.41);
    // Once the message bar reaches 1200 twips the information bar is left out, whatever its share.
    QTest::addRow("message at 85%%") << coverText(written(u"abcdefghij", 200), 166) << QStringLiteral("HushLattice")
                                     << QStringLiteral("140 bits  (85%)") << QStringLiteral("38 bits  (23%)")
                                     << QStringLiteral("166 bits") << 1695.0 * 140 / 166 << std::optional<double>();
    // A block of 108 bits and 90 of information (the title Acme costs 52) in 180 bits: 60% and 50%.
    QTest::addRow("shares of 60%% and 50%%")
        << coverText(written(u"abcd&&", 200, u"Acme"), 180) << QStringLiteral("Acme")
        << QStringLiteral("108 bits  (60%)") << QStringLiteral("90 bits  (50%)") << QStringLiteral("180 bits") << 1017.0
        << std::optional(678 + twipsPerPixelY());
    QTest::addRow("message larger than the room")
        << coverText(written(u"abcdefghij", 200), 40) << QStringLiteral("HushLattice")
        << QStringLiteral("140 bits  (350%)") << QStringLiteral("38 bits  (95%)") << QStringLiteral("40 bits") << 5932.5
        << std::optional<double>();
}

void MsgInfoTest::sizesAndBars() {
    QFETCH(QString, cover);
    QFETCH(QString, title);
    QFETCH(QString, messageSize);
    QFETCH(QString, infoSize);
    QFETCH(QString, room);
    QFETCH(double, messageBar);
    QFETCH(std::optional<double>, infoBar);
    readCover(cover, title.toStdU16String());

    QCOMPARE(value(2)->text(), messageSize);
    QCOMPARE(value(5)->text(), infoSize);
    QCOMPARE(value(3)->text(), room);

    const Shape* whole = shape(QStringLiteral("shpLength2"));
    QCOMPARE(whole->twipsGeometry(), QRectF(4320, 1680, 375, 1695));
    const Shape* message = shape(QStringLiteral("shpLength0"));
    QCOMPARE(message->twipsGeometry().top(), 1680.0);
    QVERIFY2(std::abs(message->twipsGeometry().height() - messageBar) < 0.01,
             qPrintable(QString::number(message->twipsGeometry().height())));
    QVERIFY(withinAPixel(message->geometry().height(), messageBar));
    QCOMPARE(message->geometry().top(), whole->geometry().top());

    const Shape* info = shape(QStringLiteral("shpLength1"));
    QCOMPARE(info->isHidden(), !infoBar.has_value());
    if (!infoBar)
        return;
    const double pixel = twipsPerPixelY();
    QVERIFY2(std::abs(info->twipsGeometry().height() - *infoBar) < 0.01,
             qPrintable(QString::number(info->twipsGeometry().height())));
    QVERIFY(withinAPixel(info->geometry().height(), *infoBar));
    // One pixel above the message bar's bottom edge, so the two borders fall on one line.
    QVERIFY(std::abs(info->twipsGeometry().top() - (1680 + messageBar - pixel)) < 0.01);
    QCOMPARE(info->geometry().top(), message->geometry().bottom());
    // Cut where it would reach below the grey bar, to end on the grey bar's bottom edge.
    QVERIFY(info->geometry().bottom() <= whole->geometry().bottom());
    if (messageBar + *infoBar - pixel >= 1695 - 0.01)
        QCOMPARE(info->geometry().bottom(), whole->geometry().bottom());
}

void MsgInfoTest::errorCount_data() {
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("errors");
    const std::vector<int> sound = written(u"abcdefghij", 500);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    QTest::addRow("none") << coverText(sound) << english << QStringLiteral("0");
    QTest::addRow("1234, English") << coverText(withDisagreements(sound, 1234)) << english << QStringLiteral("1,234");
    QTest::addRow("1234, German") << coverText(withDisagreements(sound, 1234)) << QLocale(QLocale::German)
                                  << QStringLiteral("1.234");
}

void MsgInfoTest::errorCount() {
    QFETCH(QString, cover);
    QFETCH(QLocale, locale);
    QFETCH(QString, errors);
    QLocale::setDefault(locale);
    readCover(cover);
    QCOMPARE(value(4)->text(), errors);
}

void MsgInfoTest::opensOverItsOwnerAndCloses_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Close", "Enter", "Esc", "close box"})
        QTest::addRow("%s", way) << QString::fromLatin1(way);
}

void MsgInfoTest::opensOverItsOwnerAndCloses() {
    QFETCH(QString, way);
    owner = std::make_unique<QDialog>(); // stands in for the message dialog whose Info button opens the window
    owner->show();
    readCover(coverText(written(u"abcdefghij", 500)), u"HushLattice", owner.get());

    bool modalOverOwner = false;
    QTimer::singleShot(0, form.get(), [&] {
        modalOverOwner = QApplication::activeModalWidget() == form.get() && form->parentWidget() == owner.get();
        if (way == QLatin1String("Close"))
            form->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        else if (way == QLatin1String("Enter"))
            QTest::keyClick(form.get(), Qt::Key_Return);
        else if (way == QLatin1String("Esc"))
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            form->close();
    });
    form->exec();

    QVERIFY(modalOverOwner);
    QVERIFY(!form->isVisible());
    QVERIFY(owner->isVisible());
    QCOMPARE(env->modalCloser.rescues(), 0);
}

void MsgInfoTest::saysWhenTheMessageIsProtected_data() {
    QTest::addColumn<bool>("protect");
    QTest::addRow("protected") << true;
    QTest::addRow("plain") << false;
}

// A line beside the Close button says that the message is protected; the sizes count the protected form.
void MsgInfoTest::saysWhenTheMessageIsProtected() {
    QFETCH(bool, protect);
    const std::u16string message =
        protect ? protection::seal("Meet at seven", protection::SecretBytes(std::string_view("tango")))
                : u"Meet at seven";
    readCover(coverText(written(message, 1000), 2000));
    const auto* line = form->findChild<QLabel*>(QStringLiteral("lblProtected"));
    QVERIFY(line);
    QCOMPARE(line->isVisibleTo(form.get()), protect);
    QCOMPARE(line->text(), QStringLiteral("The message is protected with a passphrase."));
    QVERIFY(line->geometry().right() < form->findChild<QPushButton*>(QStringLiteral("cmdClose"))->x());
    QVERIFY(value(2)->text().startsWith(QStringLiteral("%1 bits").arg(engine::messageBlockBits(message))));
}

void MsgInfoTest::namesWhatARepairSetRight_data() {
    QTest::addColumn<bool>("repaired");
    QTest::addRow("repaired") << true;
    QTest::addRow("sound") << false;
}

// A repaired message's window names what the repair set right, on a line of its own above the Close button, which
// moves down as the window grows to take the line whole; a sound message's window keeps its layout.
void MsgInfoTest::namesWhatARepairSetRight() {
    QFETCH(bool, repaired);
    std::vector<int> widths = written(u"Meet at seven", 1000);
    if (repaired)
        ++widths[1]; // one gap of the start digit's pair, one space wider
    readCover(coverText(widths));
    const auto* line = form->findChild<QLabel*>(QStringLiteral("lblRepaired"));
    QVERIFY(line);
    QCOMPARE(line->isVisibleTo(form.get()), repaired);
    const auto* close = form->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    if (!repaired) {
        QCOMPARE(form->size(), QSize(twipsToPixelsX(4920), twipsToPixelsY(4755)));
        QCOMPARE(close->y(), twipsToPixelsY(4320));
        return;
    }
    QCOMPARE(line->text(),
             QStringLiteral("The message was damaged and has been repaired: 1 gap changed, near line 1."));
    QVERIFY(line->heightForWidth(line->width()) <= line->height());
    QVERIFY(line->geometry().top() >= value(4)->geometry().bottom());
    QVERIFY(close->y() > line->geometry().bottom());
    QCOMPARE(form->height() - close->y(), twipsToPixelsY(4755) - twipsToPixelsY(4320));
    QCOMPARE(form->minimumSize(), form->maximumSize());
}

void MsgInfoTest::barsAndKeysSayWhatTheyShow_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Ten letters take 140 bits (14%) and the information 38 bits (4%) of a room of 1,000 bits.
    QTest::addRow("message bar") << QStringLiteral("shpLength0") << QStringLiteral("Message bar")
                                 << QStringLiteral("Message uses 14% of the room");
    QTest::addRow("information bar") << QStringLiteral("shpLength1") << QStringLiteral("Information bar")
                                     << QStringLiteral("Information uses 4% of the room");
    QTest::addRow("room bar") << QStringLiteral("shpLength2") << QStringLiteral("Room bar")
                              << QStringLiteral("The whole room: 1,000 bits");
    QTest::addRow("message key") << QStringLiteral("shpKey0") << QStringLiteral("Yellow key")
                                 << QStringLiteral("Yellow: the message");
    QTest::addRow("information key") << QStringLiteral("shpKey1") << QStringLiteral("Blue key")
                                     << QStringLiteral("Blue: the information");
}

void MsgInfoTest::barsAndKeysSayWhatTheyShow() {
    QFETCH(QString, shape);
    QFETCH(QString, name);
    QFETCH(QString, value);
    readCover(coverText(written(u"abcdefghij", 500)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(this->shape(shape));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), value);
}

void MsgInfoTest::staysInsideTheScreen_data() {
    QTest::addColumn<Qt::Edge>("edge");
    QTest::addRow("owner at the top edge") << Qt::TopEdge;
    QTest::addRow("owner at the bottom edge") << Qt::BottomEdge;
    QTest::addRow("owner at the left edge") << Qt::LeftEdge;
    QTest::addRow("owner at the right edge") << Qt::RightEdge;
}

// Centred on an owner that lies against an edge of the screen, the window would reach past it: its title bar or
// its Close button out of reach. It moves in as far as it takes.
void MsgInfoTest::staysInsideTheScreen() {
    QFETCH(Qt::Edge, edge);
    owner = std::make_unique<QDialog>(); // the message dialog, a wide window lower than this one
    owner->resize(337, 122);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    const QRect area = owner->screen()->availableGeometry();
    QRect frame = owner->frameGeometry();
    frame.moveCenter(area.center());
    if (edge == Qt::TopEdge)
        frame.moveTop(area.top());
    else if (edge == Qt::BottomEdge)
        frame.moveBottom(area.bottom());
    else if (edge == Qt::LeftEdge)
        frame.moveLeft(area.left());
    else
        frame.moveRight(area.right());
    owner->move(frame.topLeft());
    QTRY_COMPARE(owner->frameGeometry(), frame);

    readCover(coverText(written(u"abcdefghij", 500)), u"HushLattice", owner.get());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY2(area.contains(form->frameGeometry()), qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                                                      .arg(form->frameGeometry().x())
                                                                      .arg(form->frameGeometry().y())
                                                                      .arg(form->frameGeometry().width())
                                                                      .arg(form->frameGeometry().height())));
    // Along the other direction it stays centred on its owner.
    const QPoint offCentre = form->frameGeometry().center() - owner->frameGeometry().center();
    QVERIFY(std::abs(edge == Qt::TopEdge || edge == Qt::BottomEdge ? offCentre.x() : offCentre.y()) <= 1);
}

void MsgInfoTest::aFrameIsMovedIntoTheArea_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QPoint>("kept"); // the client area's top-left corner
    const QMargins frame(2, 30, 2, 4);
    QTest::addRow("inside") << QRect(100, 100, 300, 200) << QPoint(100, 100);
    QTest::addRow("title bar above") << QRect(100, 6, 300, 200) << QPoint(100, 30);
    QTest::addRow("Close button below") << QRect(100, 900, 300, 200) << QPoint(100, 1024 - 4 - 200);
    QTest::addRow("past the left edge") << QRect(-50, 100, 300, 200) << QPoint(2, 100);
    QTest::addRow("past the right edge") << QRect(1200, 100, 300, 200) << QPoint(1280 - 2 - 300, 100);
    // Larger than the area: the title bar and the top-left corner stay in reach.
    QTest::addRow("taller than the area") << QRect(100, -40, 300, 1200) << QPoint(100, 30);
    QTest::addRow("wider than the area") << QRect(-10, 100, 1400, 200) << QPoint(2, 100);
}

void MsgInfoTest::aFrameIsMovedIntoTheArea() {
    QFETCH(QRect, client);
    QFETCH(QPoint, kept);
    QCOMPARE(keptInside(QRect(0, 0, 1280, 1024), client.topLeft(), client.size(), QMargins(2, 30, 2, 4)), kept);
}

QTEST_MAIN(MsgInfoTest)
#include "MsgInfoTest.moc"
