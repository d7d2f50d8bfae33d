/*
 * Implements the Desktop interface with Qt's message boxes, the passphrase dialog, the application
 * clipboard, the beep and QDesktopServices. The Desktop in use is kept behind one function-local
 * static pointer. desktop() hands out whatever that pointer holds. A DesktopOverride swaps in a
 * replacement and restores the previous one when destroyed, so nested overrides unwind correctly
 * when destroyed in reverse order.
 */
#include "ui/Desktop.h"

#include "ui/PassphraseDlg.h"
#include "ui/Placement.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMimeData>

namespace hushlattice::ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

// A message box that opens centred on its owner's frame, title bars included, as the program's own dialogs do.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Centres after the base class has handled the show, so the box is placed at the size it
        // is shown with.
        centreOnOwner(*this);
    }
};

class QtDesktop : public Desktop {
public:
    MessageAnswer messageBox(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption,
                             MessageAnswer defaultAnswer) override {
        // The active window, possibly none, becomes the owner; plain text shows characters such as
        // & and < literally.
        CentredMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        if (buttons == MessageButtons::Ok) {
            box.setStandardButtons(QMessageBox::Ok);
            // An Ok-only box answers Ok however it is closed.
            box.exec();
            return MessageAnswer::Ok;
        }
        const bool cancel = buttons == MessageButtons::YesNoCancel;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No |
                               (cancel ? QMessageBox::Cancel : QMessageBox::NoButton));
        box.setDefaultButton(defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            // Esc or closing the box ends up here: Cancel where the box has that button, otherwise
            // No.
            return cancel ? MessageAnswer::Cancel : MessageAnswer::No;
        }
    }

    std::optional<protection::SecretBytes> askPassphrase(PassphraseAsking asking,
                                                         const PassphraseCheck& check) override {
        PassphraseDlg dialog(asking, check, QApplication::activeWindow());
        const int answer = dialog.exec();
        // A failure captured inside the dialog's event loop is rethrown here, after exec has
        // returned.
        if (dialog.failure())
            std::rethrow_exception(dialog.failure());
        if (answer != QDialog::Accepted)
            return std::nullopt;
        return dialog.takePassphrase();
    }

    bool clearClipboard() override {
        QGuiApplication::clipboard()->clear();
        // QClipboard::clear gives no result, so success is assumed.
        return true;
    }

    // Some desktops refuse the clipboard to a window without focus; reading the text back tells.
    bool setClipboardText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(text);
        return clipboard->text() == text;
    }

    bool clipboardHasText() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // mimeData may be null, for instance when the clipboard cannot be read.
        return data && data->hasText();
    }

    std::optional<QString> clipboardText() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasText())
            return std::nullopt;
        return data->text();
    }

    void beep() override { QApplication::beep(); }

    bool openWebAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

Desktop*& current() {
    static QtDesktop qtDesktop;
    static Desktop* desktop = &qtDesktop;
    // Returned by reference so that DesktopOverride can reassign the pointer itself.
    return desktop;
}

} // namespace

Desktop& desktop() {
    return *current();
}

// previous_ saves the pointer before it is replaced, for the destructor to put back.
DesktopOverride::DesktopOverride(Desktop& replacement) : previous_(current()) {
    current() = &replacement;
}

DesktopOverride::~DesktopOverride() {
    current() = previous_;
}

} // namespace hushlattice::ui
