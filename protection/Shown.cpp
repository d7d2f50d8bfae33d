/*
 * Turns an engine reading into a Shown by testing its message in a fixed order: lost, then empty,
 * then protected, then plain. The passphrase is fetched only for a protected message that is not
 * empty. Such a message is judged by whether it opens, not by the reading's damage.
 */
#include "protection/Shown.h"

#include "hushlattice/OuterSpaces.h"
#include "protection/ProtectedMessage.h"
#include "protection/Protection.h"
#include "text/LineBreaks.h"

#include <optional>
#include <utility>

namespace hushlattice::protection {

Shown show(engine::Reading reading, const PassphraseFetch& passphrase, const ShowOptions& options) {
    Shown shown;
    shown.reading = std::move(reading);
    const std::u16string& hidden = shown.reading.message;
    const bool damaged = shown.reading.messageDamaged();
    const Outcome proven = shown.reading.repaired ? Outcome::Repaired : Outcome::Sound;
    shown.protectedMessage = isProtected(hidden);
    if (shown.reading.messageLost()) {
        // A message was written and none was read: nothing to show, even when asked.
        shown.outcome = Outcome::Damaged;
    } else if (engine::withoutOuterSpaces(hidden).empty()) {
        shown.outcome = Outcome::NoMessage;
    } else if (shown.protectedMessage) {
        if (!passphrase) {
            shown.outcome = Outcome::Locked;
        } else if (std::optional<std::u16string> opened = openMessage(hidden, passphrase())) {
            // A protected message that opens to nothing but spaces is NoMessage.
            shown.outcome = opened->empty() ? Outcome::NoMessage : proven;
            shown.message = std::move(*opened);
        } else {
            shown.outcome = damaged ? Outcome::DamagedUnopened : Outcome::WrongPassphrase;
        }
    } else {
        const bool refused = passphrase && options.refusePlainWithPassphrase;
        const bool anyway = damaged && !refused && options.damagedAnyway;
        // Example: a damaged plain message with a passphrase and refusal on gives Damaged, nothing
        // shown, shownIfAsked false; with no passphrase and damagedAnyway off, shownIfAsked is
        // true.
        shown.outcome = damaged ? Outcome::Damaged : refused ? Outcome::NotProtected : proven;
        shown.shownIfAsked = damaged && !refused && !options.damagedAnyway;
        if (shown.outcome == proven || anyway)
            shown.message = std::u16string(engine::withoutOuterSpaces(text::withLfBreaks(hidden)));
    }
    return shown;
}

} // namespace hushlattice::protection
