#pragma once

#include "hushlattice/Reading.h"
#include "protection/SecretBytes.h"

#include <functional>
#include <string>

namespace hushlattice::protection {

// What a reading shows, decided here for the windows, the tool and the page alike, which only present it.

// Every way a reading ends.
enum class Outcome {
    NoMessage,       // the text holds no message, or a protected one that opened to nothing but spaces
    Sound,           // the message as written: a plain one without damage, or a protected one that opened
    Repaired,        // the message as written, found by a repair that the reading proved (reading.repairs says what)
    Damaged,         // a plain message in which the reading shows damage, or one lost before its tag (nothing to show)
    Locked,          // a protected message, and no passphrase to open it
    WrongPassphrase, // a protected message that did not open, and the reading shows no damage
    DamagedUnopened, // a protected message that did not open, and the reading shows damage
    NotProtected,    // a passphrase given for a sound message that is not protected, which is then not shown
};

// Where the passphrase comes from, asked only when the message is protected, so that a terminal asks for it only
// then. Empty when none was given.
using PassphraseFetch = std::function<const SecretBytes&()>;

struct ShowOptions {
    // Shows a Damaged message too, as the person asks for it anyway.
    bool damagedAnyway = false;
    // Refuses a plain message when a passphrase is given for it: the person expects a protected message, and a
    // damaged or replaced one must not pass for it. A damaged message is then not shown even anyway, since the
    // damage may have taken its protection's mark. Without this, a passphrase for a plain message goes unused.
    bool refusePlainWithPassphrase = true;
};

struct Shown {
    Outcome outcome = Outcome::NoMessage;
    // The message as it is shown, LF line breaks and no outer spaces: for Sound and Repaired, and for Damaged when it
    // is shown anyway; empty otherwise.
    std::u16string message;
    // Whether the reading's message is protected.
    bool protectedMessage = false;
    // A Damaged message held back that ShowOptions::damagedAnyway would have shown.
    bool shownIfAsked = false;
    // The counts, the repairs and the information block, for the information texts.
    engine::Reading reading;
};

// A protected message is judged by whether it opens, not by its pairs and its check digit: one that opens is
// exactly the message written. Any other message with damage that the reading shows (a failed check or a
// disagreeing pair in its block) is Damaged, and so is a reading that found the integrity tag and damage but no
// message (Reading::messageLost), which has nothing to show. A repaired reading is proven as written, so it is shown as
// a sound one is, as Repaired: a protected one once it opens, which after a proven repair only a wrong passphrase
// prevents. Throws std::bad_alloc when the key cannot be derived.
Shown show(engine::Reading reading, const PassphraseFetch& passphrase, const ShowOptions& options = {});

} // namespace hushlattice::protection
