/*
 * Builds the message information window from a fixed layout in twips and fills it from the engine,
 * which it only reads. The constructor creates every control, names it and sets its stacking.
 * Form_Load must run once before the window is shown: it sizes and places the icon against the
 * window's width, writes the six values, shows or hides the protection and repair lines, and sizes
 * the yellow and blue bars against the grey one through layOutBars. When shown, the window centres
 * itself on its owner.
 */
#include "ui/MsgInfo.h"

#include "hushlattice/HushLatticeText.h"
#include "protection/Protection.h"
#include "text/InfoLines.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"
#include "ui/Fonts.h"
#include "ui/NoteLine.h"
#include "ui/NumberText.h"
#include "ui/Placement.h"
#include "ui/Shapes.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace hushlattice::ui {

namespace {

// The layout, in twips.
constexpr QSizeF ClientSize(4920, 4755);
constexpr QRectF CloseRect(3720, 4320, 1095, 375);
constexpr QRectF IconRect(4320, 120, 495, 495);
constexpr QRectF ProtectedRect(120, 4380, 3495, 255); // beside the Close button
// Its zero height is replaced by showNoteLine, which wraps the repair text to this width.
constexpr QRectF RepairedRect(120, 4380, 4695, 0);    // a row of its own, above the Close button, when shown
constexpr double kRowGap = 120;
// The message bar and the grey room bar share a top at 1680, which layOutBars relies on; the first
// two heights are replaced there, though the information bar's 495 is first used to decide whether
// it shows at all.
constexpr std::array<QRectF, 3> kBarRects = {QRectF(4320, 1680, 375, 855), QRectF(4320, 2520, 375, 495),
                                             QRectF(4320, 1680, 375, 1695)};
constexpr std::array<QRectF, 2> kKeyRects = {QRectF(120, 1920, 255, 200), QRectF(120, 2520, 255, 195)};
constexpr double kSeparatorFrom = 120;
constexpr double kSeparatorTo = 4800;
constexpr std::array<double, 2> kSeparatorRows = {1440, 3600};

struct Description {
    QRectF twips;
    std::u16string_view label;
};
// Index i pairs with kValueRects[i] and lblInfo[i]; the rows are not listed top to bottom, so the
// information size, index 5, sits at 2280 between the message size and the room.
constexpr std::array<Description, 6> kDescriptions = {{
    {QRectF(120, 120, 4095, 255), text::kCreatorAppLabel},
    {QRectF(120, 720, 4695, 255), text::kCreationTimeLabel},
    {QRectF(120, 1680, 4095, 255), text::kMessageBitsLabel},
    {QRectF(120, 2880, 4095, 255), text::kBitsAvailableLabel},
    {QRectF(120, 3840, 4695, 255), text::kErrorCountLabel},
    {QRectF(120, 2280, 4095, 255), text::kInfoBitsLabel},
}};
// Creating application, creation time, message size, capacity, error count, information size.
constexpr std::array<QRectF, 6> kValueRects = {QRectF(120, 360, 4095, 255),  QRectF(120, 960, 4695, 255),
                                               QRectF(480, 1920, 3735, 255), QRectF(120, 3120, 3975, 255),
                                               QRectF(120, 4080, 3375, 255), QRectF(480, 2520, 3735, 255)};

// What the bars and the keys show, for screen readers.
constexpr std::array<const char*, 3> BarNames = {"Message bar", "Information bar", "Room bar"};
struct Key {
    const char* name;
    const char* value;
};
// Key i takes bar colour i, so the yellow key stands for the message and the blue one for the
// information.
constexpr std::array<Key, 2> kKeys = {{{"Yellow key", "Yellow: the message"}, {"Blue key", "Blue: the information"}}};

const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor LightGrey(192, 192, 192);
const QColor Black(0, 0, 0);

// Window coordinates are single precision.
double coordinate(double twips) {
    // layOutBars passes each bar height and top through here, so it compares the same values it
    // stores.
    return static_cast<float>(twips);
}

// Gives, for example, "1,234 bits  (N%)", with two spaces before the bracket and the group
// separator of the current locale.
QString sizeWithShare(std::int32_t bits, std::int32_t capacity) {
    return QStringLiteral("%1 bits  (%2%)")
        .arg(groupedNumber(bits), QString::number(text::sharePercent(bits, capacity)));
}

} // namespace

MsgInfo::MsgInfo(const engine::HushLatticeText& engine, const QIcon& icon, QWidget* owner)
    : QDialog(owner), engine_(engine), icon_(icon) {
    setObjectName(QStringLiteral("MsgInfo"));
    setWindowTitle(QStringLiteral("Message Information"));
    // Custom hints with only a title and a close box leave the window without minimise or maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The height can still grow later, when showNoteLine makes room for a repair note.
    setFixedSize(twipsToPixelsX(ClientSize.width()), twipsToPixelsY(ClientSize.height()));

    QFont valueFont = font();
    valueFont.setBold(true);
    // Each description ends in a colon; its value label, in bold, has the same index.
    for (std::size_t i = 0; i < lblDesc.size(); ++i) {
        lblDesc[i] = addLabel("lblDesc", i, kDescriptions[i].twips, font());
        lblDesc[i]->setText(QStringView(kDescriptions[i].label).toString() + QLatin1Char(':'));
        lblInfo[i] = addLabel("lblInfo", i, kValueRects[i], valueFont);
    }

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(twipsToPixels(IconRect));

    for (std::size_t i = 0; i < linSep.size(); ++i) {
        linSep[i] = new Line(kSeparatorFrom, kSeparatorTo, kSeparatorRows[i], this);
        linSep[i]->setObjectName(QStringLiteral("linSep%1").arg(i));
    }

    // The keys use only the first two colours.
    const std::array<QColor, 3> barColours = {Yellow, Blue, LightGrey};
    for (std::size_t i = 0; i < shpLength.size(); ++i) {
        shpLength[i] = new Shape(Shape::Outline::Rectangle, barColours[i], Black, this);
        shpLength[i]->setObjectName(QStringLiteral("shpLength%1").arg(i));
        shpLength[i]->setTwipsGeometry(kBarRects[i]);
        shpLength[i]->setAccessibleName(QString::fromLatin1(BarNames[i]));
    }
    for (std::size_t i = 0; i < shpKey.size(); ++i) {
        shpKey[i] = new Shape(Shape::Outline::Circle, barColours[i], Black, this);
        shpKey[i]->setObjectName(QStringLiteral("shpKey%1").arg(i));
        shpKey[i]->setTwipsGeometry(kKeyRects[i]);
        shpKey[i]->setAccessibleName(QString::fromLatin1(kKeys[i].name));
        shpKey[i]->setAccessibleValue(QString::fromLatin1(kKeys[i].value));
    }

    // The text always reads as protected; Form_Load shows the label only for a protected message.
    lblProtected = new QLabel(QString::fromStdU16String(text::protectionText(true)), this);
    lblProtected->setObjectName(QStringLiteral("lblProtected"));
    lblProtected->setGeometry(twipsToPixels(ProtectedRect));

    lblRepaired = new QLabel(this);
    lblRepaired->setObjectName(QStringLiteral("lblRepaired"));
    lblRepaired->setGeometry(twipsToPixels(RepairedRect));
    // It stays hidden unless the reading was repaired.
    lblRepaired->hide();

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsToPixels(CloseRect));
    // Enter presses it as the default button; Esc rejects the dialog, which closes it just the same.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &MsgInfo::cmdClose_Click);

    // Where controls overlap, one listed earlier lies over one listed later.
    const std::initializer_list<QWidget*> stacking = {
        cmdClose,   shpLength[0], shpLength[1], shpLength[2], linSep[1],  shpKey[1],  shpKey[0],
        lblDesc[5], lblInfo[5],   lblDesc[4],   lblInfo[4],   linSep[0],  lblInfo[3], lblDesc[3],
        imgIcon,    lblInfo[2],   lblDesc[2],   lblInfo[1],   lblDesc[1], lblInfo[0], lblDesc[0]};
    // Raising the list from its end leaves the first entry on top, so Close lies over everything
    // and the yellow bar over the grey one it sits inside.
    for (auto control = std::rbegin(stacking); control != std::rend(stacking); ++control)
        (*control)->raise();
}

QLabel* MsgInfo::addLabel(const char* name, std::size_t index, const QRectF& twips, const QFont& font) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index));
    label->setFont(font);
    // Texts from data show an ampersand as itself.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(twipsToPixels(twips));
    return label;
}

void MsgInfo::Form_Load() {
    const WaitCursor busy;

    // The icon at its own size, with its right margin equal to its top margin.
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    imgIcon->setPixmap(icon_.pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
    imgIcon->resize(iconSize, iconSize);
    // The x coordinate is the width minus the icon minus its top margin: a window 328 pixels wide
    // with a 32-pixel icon 8 pixels down puts the icon at 288.
    imgIcon->move(width() - imgIcon->width() - imgIcon->y(), imgIcon->y());

    // The message's whole block, as the message dialog counts it.
    const std::int32_t messageBits = text::messageBits(engine_.reading());
    const std::int32_t infoBits = engine_.InfoBits();
    const std::int32_t capacity = engine_.BitsAvailable();

    lblInfo[0]->setText(QString::fromStdU16String(engine_.CreatorApp()));
    lblInfo[1]->setText(QString::fromStdU16String(engine_.CreationTime()));
    lblInfo[2]->setText(sizeWithShare(messageBits, capacity));
    lblInfo[3]->setText(QStringLiteral("%1 bits").arg(groupedNumber(capacity)));
    lblInfo[4]->setText(groupedNumber(engine_.ErrorCount));
    lblInfo[5]->setText(sizeWithShare(infoBits, capacity));
    lblProtected->setVisible(protection::isProtected(engine_.Message()));
    // The room is CloseRect.top − RepairedRect.top − kRowGap = 4320 − 4380 − 120 = −180 twips.
    // Because it is negative, Close and lblProtected move down by the note's height plus those 180
    // twips. Close then starts 4380 + height + 120, a row gap below the note.
    if (const engine::Reading reading = engine_.reading(); reading.repaired)
        showNoteLine(*lblRepaired, QString::fromStdU16String(text::repairedText(reading.repairs)),
                     twipsToPixelsY(CloseRect.top() - RepairedRect.top() - kRowGap), {cmdClose, lblProtected});
    shpLength[0]->setAccessibleValue(
        QStringLiteral("Message uses %1% of the room").arg(text::sharePercent(messageBits, capacity)));
    shpLength[1]->setAccessibleValue(
        QStringLiteral("Information uses %1% of the room").arg(text::sharePercent(infoBits, capacity)));
    shpLength[2]->setAccessibleValue(QStringLiteral("The whole room: %1 bits").arg(groupedNumber(capacity)));
    // This runs last, after the accessible values that describe the same shares.
    layOutBars(messageBits, infoBits, capacity);
}

// The message bar hangs from the top of the grey bar, which stands for the whole room; the information bar
// follows it, sharing its bottom border, as far as the grey bar's bottom edge.
void MsgInfo::layOutBars(std::int32_t messageBits, std::int32_t infoBits, std::int32_t capacity) {
    const double whole = shpLength[2]->twipsGeometry().height();
    // This is twips per pixel, so the information bar can overlap the message bar by one pixel and
    // share its border.
    const double pixel = twipsPerPixelY();

    QRectF message = shpLength[0]->twipsGeometry();
    // With a grey bar 1695 twips high and a message taking a third of the room, the height is 565.
    message.setHeight(coordinate(whole * messageBits / capacity));
    shpLength[0]->setTwipsGeometry(message);

    // Against the information bar's height as laid out: below a long message bar it is left out, whatever its share.
    QRectF info = shpLength[1]->twipsGeometry();
    // With a 1356-twip message bar, 1356 + 495 ≥ 1695, so the blue bar is hidden even when the
    // information share is tiny.
    if (message.height() + info.height() >= whole) {
        shpLength[1]->hide();
        return;
    }
    info.setHeight(coordinate(whole * infoBits / capacity));
    if (message.height() + info.height() > whole)
        info.setHeight(coordinate(whole - message.height() + pixel));
    // Following the 565-twip example with 15 twips per pixel, the top is 1680 + 565 − 15 = 2230.
    info.moveTop(coordinate(message.top() + message.height() - pixel));
    shpLength[1]->setTwipsGeometry(info);
}

// Opens centred on the owner's frame, title bars included.
void MsgInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(*this);
}

void MsgInfo::cmdClose_Click() {
    // This ends the window the same way as the title bar's close box.
    close();
}

} // namespace hushlattice::ui
