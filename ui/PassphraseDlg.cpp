#include "ui/PassphraseDlg.h"

#include "protection/PassphraseStrength.h"
#include "ui/MessageBoxes.h"
#include "ui/Placement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hushlattice::ui {

namespace {

const QString kDifferText = QStringLiteral("The two passphrases differ.");

// A plain push button: the dialog button row's standard ones carry icons in some styles.
QPushButton* addButton(QDialogButtonBox& row, const char* name, const QString& caption,
                       QDialogButtonBox::ButtonRole role) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    row.addButton(button, role);
    return button;
}

} // namespace

PassphraseDlg::PassphraseDlg(PassphraseAsking asking, PassphraseCheck check, QWidget* owner)
    : QDialog(owner), check_(std::move(check)) {
    const bool protecting = asking == PassphraseAsking::Twice;
    setObjectName(QStringLiteral("PassphraseDlg"));
    setWindowTitle(protecting ? QStringLiteral("Protect Message") : QStringLiteral("Open Protected Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    lblContext = new QLabel(protecting ? QStringLiteral("Enter a passphrase to protect this message.")
                                       : QStringLiteral("This message is protected. Enter its passphrase."),
                            this);
    lblContext->setObjectName(QStringLiteral("lblContext"));

    // Each row's label is its box's buddy.
    auto* boxes = new QFormLayout;
    txtPassphrase = addBox("txtPassphrase", QStringLiteral("Passphrase"));
    boxes->addRow(QStringLiteral("&Passphrase:"), txtPassphrase);
    if (protecting) {
        txtAgain = addBox("txtAgain", QStringLiteral("Passphrase again"));
        boxes->addRow(QStringLiteral("&Again:"), txtAgain);
        // Its row keeps the line's height while it is empty, so that the dialog does not change size when it
        // speaks.
        lblDiffer = new QLabel(kDifferText, this);
        lblDiffer->setObjectName(QStringLiteral("lblDiffer"));
        lblDiffer->setMinimumHeight(lblDiffer->sizeHint().height());
        lblDiffer->clear();
        boxes->addRow(QString(), lblDiffer);
    }

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = addButton(*buttons, "cmdOK", QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setDefault(true);
    cmdCancel = addButton(*buttons, "cmdCancel", QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(cmdOK, &QPushButton::clicked, this, &PassphraseDlg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblContext);
    layout->addLayout(boxes);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    txtPassphrase_Change();
}

QLineEdit* PassphraseDlg::addBox(const char* name, const QString& accessibleName) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    // Masked, and kept from the clipboard and from input methods that remember what was typed.
    box->setEchoMode(QLineEdit::Password);
    box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    box->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    connect(box, &QLineEdit::textChanged, this, &PassphraseDlg::txtPassphrase_Change);
    return box;
}

// Whether the two boxes agree is told on OK: while the second is being typed they differ anyway.
void PassphraseDlg::txtPassphrase_Change() {
    if (lblDiffer)
        lblDiffer->clear();
    cmdOK->setEnabled(!txtPassphrase->text().isEmpty());
}

void PassphraseDlg::cmdOK_Click() {
    // Back to a box, its text selected to be corrected or typed over.
    const auto retype = [](QLineEdit* box) {
        box->setFocus();
        box->selectAll();
    };
    if (txtAgain && txtAgain->text() != txtPassphrase->text()) {
        lblDiffer->setText(kDifferText);
        retype(txtAgain);
        return;
    }
    if (txtAgain && !strongOrKept()) {
        retype(txtPassphrase);
        return;
    }
    bool passes = false;
    // A failure to take the passphrase into locked memory, or of the check, must not cross the event loop: the
    // dialog ends, and whoever asked hears of it.
    try {
        passes = check_(typedPassphrase());
    } catch (const std::exception&) {
        failure_ = std::current_exception();
        reject();
        return;
    }
    if (passes)
        accept();
    else
        retype(txtPassphrase); // the check has said why
}

bool PassphraseDlg::strongOrKept() const {
    const protection::PassphraseStrength strength = protection::judgePassphrase(typedPassphrase());
    if (!strength.weak())
        return true;
    // Enter keeps a weak passphrase out: only a deliberate Yes takes it.
    return showMessage(QString::fromStdU16String(strength.weakness) +
                           QStringLiteral("\n\nDo you want to use it anyway?"),
                       MessageIcon::Warning, MessageButtons::YesNo, platform::AppIdentity::title(),
                       MessageAnswer::No) == MessageAnswer::Yes;
}

// Opens centred on the owner's frame, title bars included, as the other dialogs do.
void PassphraseDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(*this);
}

protection::SecretBytes PassphraseDlg::typedPassphrase() const {
    QByteArray bytes = txtPassphrase->text().toUtf8();
    protection::SecretBytes passphrase(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    protection::wipe(bytes.data(), std::size_t(bytes.size()));
    return passphrase;
}

protection::SecretBytes PassphraseDlg::takePassphrase() {
    protection::SecretBytes passphrase = typedPassphrase();
    txtPassphrase->clear();
    if (txtAgain)
        txtAgain->clear();
    return passphrase;
}

} // namespace hushlattice::ui
