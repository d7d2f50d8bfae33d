/*
 * Picks the tool's exit status and UTF-8 text for what showing a reading gave; the damaged,
 * wrong-passphrase and unopened texts are the shared message texts, two of them worded from the
 * reading.
 */
#include "cli/Refusal.h"

#include "text/MessageTexts.h"
#include "text/Unicode.h"

namespace hushlattice::cli {

using protection::Outcome;

ToolError refusal(const protection::Shown& shown) {
    const engine::Reading& reading = shown.reading;
    switch (shown.outcome) {
    // These leave the switch for the nothing-found error below, whose text depends on the bits the
    // reading had available.
    case Outcome::NoMessage:
    case Outcome::Sound:
    case Outcome::Repaired:
        break;
    case Outcome::Damaged:
        return ToolError{ExitStatus::Corrupt, text::toUtf8(text::damagedText(reading))};
    // No passphrase was given for a protected message.
    case Outcome::Locked:
        return ToolError{ExitStatus::NotOpened, "the message is protected: give its passphrase with "
                                                "--passphrase-file FILE or --ask-passphrase"};
    case Outcome::WrongPassphrase:
        return ToolError{ExitStatus::NotOpened, text::toUtf8(text::wrongPassphraseText())};
    case Outcome::DamagedUnopened:
        return ToolError{ExitStatus::NotOpened, text::toUtf8(text::damagedUnopenedText(reading))};
    case Outcome::NotProtected:
        return ToolError{ExitStatus::NotOpened,
                         "the message is not protected, so it was not opened; leave out the passphrase to see it"};
    }
    return ToolError{ExitStatus::NoMessage, text::toUtf8(text::nothingFoundText(reading.bitsAvailable))};
}

} // namespace hushlattice::cli
