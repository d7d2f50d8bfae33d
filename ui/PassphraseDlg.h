#pragma once

#include "protection/SecretBytes.h"
#include "ui/Desktop.h"

#include <QDialog>
#include <exception>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hushlattice::ui {

// Asks for a passphrase in masked boxes: once to open a message, twice to protect one, under a line that says
// which. OK puts the passphrase to the check and closes only when it passes; asked twice, it first says when the
// two differ and warns of a passphrase that is easy to guess.
class PassphraseDlg : public QDialog {
    Q_OBJECT
public:
    PassphraseDlg(PassphraseAsking asking, PassphraseCheck check, QWidget* owner);

    // After OK: the passphrase typed, in locked memory. The boxes are emptied.
    protection::SecretBytes takePassphrase();
    // What went wrong when OK could not take or check the passphrase, which cancelled the dialog; null otherwise.
    std::exception_ptr failure() const { return failure_; }

    void txtPassphrase_Change();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addBox(const char* name, const QString& accessibleName);
    protection::SecretBytes typedPassphrase() const;
    // Asked twice: whether the passphrase is hard enough to guess, or the user keeps it, having been told why it is
    // not.
    bool strongOrKept() const;

    QLabel* lblContext;
    QLineEdit* txtPassphrase;
    QLineEdit* txtAgain = nullptr; // asked twice only
    QLabel* lblDiffer = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    PassphraseCheck check_;
    std::exception_ptr failure_;
};

} // namespace hushlattice::ui
