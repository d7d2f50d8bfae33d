#include "ui/PassphraseDlg.h"

#include "platform/AppIdentity.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hushlattice {

PassphraseDlg::PassphraseDlg(PassphraseAsking asking, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("PassphraseDlg"));
    setWindowTitle(AppIdentity::title());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* boxes = new QFormLayout;
    txtPassphrase = addBox("txtPassphrase", QStringLiteral("Passphrase:"));
    boxes->addRow(QStringLiteral("&Passphrase:"), txtPassphrase);
    if (asking == PassphraseAsking::Twice) {
        txtAgain = addBox("txtAgain", QStringLiteral("Passphrase again:"));
        boxes->addRow(QStringLiteral("&Again:"), txtAgain);
        lblDiffer = new QLabel(QStringLiteral("The two passphrases differ."), this);
        lblDiffer->setObjectName(QStringLiteral("lblDiffer"));
        boxes->addRow(QString(), lblDiffer);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    cmdOK = buttons->button(QDialogButtonBox::Ok);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = buttons->button(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    txtPassphrase_Change();
}

QLineEdit* PassphraseDlg::addBox(const char* name, const QString& caption) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    // Masked, and kept from the clipboard and from input methods that remember what was typed.
    box->setEchoMode(QLineEdit::Password);
    box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    box->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    connect(box, &QLineEdit::textChanged, this, &PassphraseDlg::txtPassphrase_Change);
    return box;
}

void PassphraseDlg::txtPassphrase_Change() {
    const bool typed = !txtPassphrase->text().isEmpty();
    const bool differ = txtAgain && !txtAgain->text().isEmpty() && txtAgain->text() != txtPassphrase->text();
    if (lblDiffer)
        lblDiffer->setVisible(differ);
    cmdOK->setEnabled(typed && (!txtAgain || txtAgain->text() == txtPassphrase->text()));
}

protection::SecretBytes PassphraseDlg::takePassphrase() {
    QByteArray bytes = txtPassphrase->text().toUtf8();
    protection::SecretBytes passphrase(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    protection::wipe(bytes.data(), std::size_t(bytes.size()));
    txtPassphrase->clear();
    if (txtAgain)
        txtAgain->clear();
    return passphrase;
}

} // namespace hushlattice
