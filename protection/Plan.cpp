/*
 * Works out, before anything is hidden, what hiding the typed message would take in bitsAvailable
 * of room. The sealed size is counted on both paths, so protectedFits tells a caller whether
 * protection would fit. The chosen path fills message, bitsNeeded and, when unprotected, the
 * left-out characters.
 */
#include "protection/Plan.h"

#include "hushlattice/MessageCost.h"
#include "hushlattice/OuterSpaces.h"
#include "protection/ProtectedMessage.h"
#include "text/CarriedText.h"
#include "text/LineBreaks.h"
#include "text/MessageTexts.h"

namespace hushlattice::protection {

Plan plan(std::u16string_view typed, std::int32_t bitsAvailable, const PlanOptions& options) {
    Plan planned;
    planned.empty = engine::withoutOuterSpaces(typed).empty();
    planned.bitsAvailable = bitsAvailable;
    const std::int32_t protectedBits = sealedMessageBits(typed);
    planned.protectedFits = text::blockFits(protectedBits, bitsAvailable);
    if (options.protect) {
        // The outer spaces stay in the message here; sealMessage takes them off itself when it
        // seals.
        planned.message = text::withCrLfBreaks(typed);
        planned.bitsNeeded = protectedBits;
    } else {
        planned.uncarried = text::uncarriedCharacters(typed);
        planned.message = text::withCrLfBreaks(text::carriedText(typed));
        planned.bitsNeeded = engine::messageBlockBits(planned.message);
    }
    planned.fits = text::blockFits(planned.bitsNeeded, bitsAvailable);
    return planned;
}

} // namespace hushlattice::protection
