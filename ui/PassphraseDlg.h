#pragma once

#include "protection/SecretBytes.h"
#include "ui/Desktop.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hushlattice {

// Asks for a passphrase in masked boxes: once to open a message, twice to protect one. OK is enabled only while
// the passphrase is not empty and, asked twice, while the two agree; a line under the boxes says when they do not.
class PassphraseDlg : public QDialog {
    Q_OBJECT
public:
    PassphraseDlg(PassphraseAsking asking, QWidget* owner);

    // After OK: the passphrase typed, in locked memory. The boxes are emptied.
    protection::SecretBytes takePassphrase();

    void txtPassphrase_Change();

private:
    QLineEdit* addBox(const char* name, const QString& caption);

    QLineEdit* txtPassphrase;
    QLineEdit* txtAgain = nullptr; // asked twice only
    QLabel* lblDiffer = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace hushlattice
