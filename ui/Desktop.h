#pragma once

#include "protection/SecretBytes.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace hushlattice::ui {

enum class MessageIcon { Information, Warning, Error };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// Once to open a protected message; twice to protect one, where a typing error would lock the message away.
enum class PassphraseAsking { Once, Twice };
// Whether a passphrase does what it was given for; when not, having said why, the user is asked again.
using PassphraseCheck = std::function<bool(const protection::SecretBytes&)>;

// What the windows take from the desktop: message boxes, passphrases, the clipboard in plain text, the beep and the
// web browser. Every call reports its failure, so each failure path of the windows can be driven by a test that puts a
// fake in place with DesktopOverride.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Shows a modal message box and returns the button pressed. With Yes and No, defaultAnswer's button (Yes or
    // No) is the default, which Enter presses; Esc answers No, or Cancel where the box has it.
    virtual MessageAnswer messageBox(const QString& text, MessageIcon icon, MessageButtons buttons,
                                     const QString& caption, MessageAnswer defaultAnswer) = 0;

    // Asks for a passphrase in a modal window, masked, until one passes the check; the window stays open, with
    // what was typed, while one does not. Nothing when the user cancels.
    virtual std::optional<protection::SecretBytes> askPassphrase(PassphraseAsking asking,
                                                                 const PassphraseCheck& check) = 0;

    virtual bool clearClipboard() = 0;
    virtual bool setClipboardText(const QString& text) = 0;
    virtual bool clipboardHasText() = 0;
    // The clipboard's plain text; nothing when it cannot be read.
    virtual std::optional<QString> clipboardText() = 0;

    virtual void beep() = 0;

    // Asks the desktop to open the address in the default web browser; false when no browser could be started.
    virtual bool openWebAddress(const QUrl& address) = 0;
};

// The desktop in use: Qt's own unless a DesktopOverride lives.
Desktop& desktop();

// Puts a replacement desktop in place for as long as it lives.
class DesktopOverride {
public:
    explicit DesktopOverride(Desktop& replacement);
    ~DesktopOverride();
    DesktopOverride(const DesktopOverride&) = delete;
    DesktopOverride& operator=(const DesktopOverride&) = delete;

private:
    Desktop* previous_;
};

} // namespace hushlattice::ui
