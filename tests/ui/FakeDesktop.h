#pragma once

#include "ui/Desktop.h"

#include <QString>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hushlattice::ui {

// A desktop for window tests: it records message boxes and passphrase questions and answers them at once, keeps
// the clipboard in memory, counts beeps and records the web addresses it was asked to open. Each failure can be
// switched on.
class FakeDesktop : public Desktop {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
        QString caption;
        MessageAnswer defaultAnswer;
    };

    std::vector<Message> messages;
    MessageAnswer answer = MessageAnswer::Ok; // what every Yes/No box answers
    std::function<void()> whileBoxShows;      // runs while a box is up, as a real box takes the focus

    std::vector<PassphraseAsking> passphraseAsks; // one for each passphrase window
    std::vector<std::optional<std::string>>
        passphrases; // typed in turn until one passes; nothing, or none left, cancels
    std::size_t typedPassphrases = 0;
    std::exception_ptr passphraseFailure; // thrown in place of an answer, when set

    std::optional<QString> clipboard; // nothing: no plain text on the clipboard
    bool clipboardFails = false;

    int beeps = 0;

    std::vector<QUrl> openedAddresses;
    bool browserStarts = true;

    MessageAnswer messageBox(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption,
                             MessageAnswer defaultAnswer) override {
        messages.push_back({text, icon, buttons, caption, defaultAnswer});
        if (whileBoxShows)
            whileBoxShows();
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer;
    }

    std::optional<protection::SecretBytes> askPassphrase(PassphraseAsking asking,
                                                         const PassphraseCheck& check) override {
        passphraseAsks.push_back(asking);
        if (passphraseFailure)
            std::rethrow_exception(passphraseFailure);
        while (typedPassphrases < passphrases.size() && passphrases[typedPassphrases]) {
            protection::SecretBytes passphrase(*passphrases[typedPassphrases++]);
            if (check(passphrase))
                return passphrase;
        }
        ++typedPassphrases; // the cancel
        return std::nullopt;
    }

    bool clearClipboard() override {
        if (clipboardFails)
            return false;
        clipboard.reset();
        return true;
    }

    bool setClipboardText(const QString& text) override {
        if (clipboardFails)
            return false;
        clipboard = text;
        return true;
    }

    bool clipboardHasText() override { return clipboard.has_value(); }

    std::optional<QString> clipboardText() override {
        if (clipboardFails)
            return std::nullopt;
        return clipboard;
    }

    void beep() override { ++beeps; }

    bool openWebAddress(const QUrl& address) override {
        openedAddresses.push_back(address);
        return browserStarts;
    }
};

} // namespace hushlattice::ui
