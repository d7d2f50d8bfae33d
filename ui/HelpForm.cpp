#include "ui/HelpForm.h"

#include "codepage/Windows1252.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Pictures.h"
#include "ui/Placement.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>

namespace hushlattice::ui {

namespace {

constexpr QSizeF DesignClient(6540, 3825); // twips
constexpr qint64 kHelpSizeLimit = 32768;   // the help file must be shorter

std::optional<QString>& folderOverride() {
    static std::optional<QString> folder;
    return folder;
}

// The help file's text, one character per byte of the single-byte code page; nothing when the file is missing,
// is not a plain file, cannot be read or is too long.
std::optional<QString> readHelpFile(const QString& path) {
    // A pipe or a device in the file's place would block the reading or never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading up to the limit itself tells a file at the limit from a shorter one, whatever its size was a moment
    // before.
    const QByteArray bytes = file.read(kHelpSizeLimit);
    if (bytes.size() >= kHelpSizeLimit || file.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(codepage::AnsiChar(static_cast<unsigned char>(bytes[i])));
    return text;
}

} // namespace

QString helpFilePath(const QString& folder) {
    const bool endsWithSeparator = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator());
    return folder + (endsWithSeparator ? QString() : QStringLiteral("/")) + QStringLiteral("Help.txt");
}

QString helpFolder() {
    return folderOverride().value_or(platform::AppIdentity::folder());
}

HelpFolderOverride::HelpFolderOverride(const QString& folder) : previous_(folderOverride()) {
    folderOverride() = folder;
}

HelpFolderOverride::~HelpFolderOverride() {
    folderOverride() = previous_;
}

HelpForm::HelpForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowIcon(helpIcon());

    txtHelp = new QPlainTextEdit(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setFont(designFont(QStringLiteral("Arial"), 9));
    txtHelp->setReadOnly(true);
    // Selectable with the mouse only: without keyboard selection the box draws no text cursor, and the keys scroll.
    txtHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtHelp->setAccessibleName(QStringLiteral("Help text"));
    txtHelp->installEventFilter(this);

    resize(twipsToPixelsX(DesignClient.width()), twipsToPixelsY(DesignClient.height()));
}

bool HelpForm::Form_Load() {
    setWindowTitle(platform::AppIdentity::title() + QStringLiteral(" Help"));
    return LoadHelpText();
}

bool HelpForm::LoadHelpText() {
    const std::optional<QString> text = readHelpFile(helpFilePath(helpFolder()));
    const QString shown = text ? withoutOuterSpaces(*text) : QString();
    if (shown.isEmpty()) {
        showMessage(
            QStringLiteral("Sorry, Help cannot be displayed, because the file Help.txt is corrupt or not found."),
            MessageIcon::Warning);
        return false;
    }
    // The file breaks its lines as the engine does, with CR LF; a bare LF stays a line break too.
    setEngineText(*txtHelp, shown.toStdU16String());
    return true;
}

void HelpForm::Form_Resize() {
    txtHelp->setGeometry(rect());
}

// Opens centred on the screen by its frame, at the size that its first showing gives it.
void HelpForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !testAttribute(Qt::WA_Moved))
        centreOnScreen(*this);
}

// Without keyboard selection the box scrolls by lines and pages only; the keys for the text's ends go there too.
bool HelpForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtHelp && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QScrollBar* bar = txtHelp->verticalScrollBar();
        if (key->matches(QKeySequence::MoveToStartOfDocument) || key->matches(QKeySequence::MoveToEndOfDocument)) {
            bar->setValue(key->matches(QKeySequence::MoveToEndOfDocument) ? bar->maximum() : bar->minimum());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace hushlattice::ui
