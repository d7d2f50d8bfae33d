/*
 * Turns a reading's count of disagreeing gap pairs and its failed check into one clause, which the
 * Corrupt error appends after the corruption text.
 */
#include "cli/Damage.h"

#include "text/MessageTexts.h"
#include "text/Unicode.h"

namespace hushlattice::cli {

using engine::HushLatticeText;

std::string damageFound(const HushLatticeText& reading) {
    std::string found;
    if (reading.messageErrors == 1)
        found = "1 pair of its gaps disagrees";
    else if (reading.messageErrors > 1)
        found = std::to_string(reading.messageErrors) + " pairs of its gaps disagree";
    // For example, 2 errors and Corrupt give "2 pairs of its gaps disagree and it failed its
    // check"; Corrupt alone gives "it failed its check".
    if (reading.Corrupt)
        found += found.empty() ? "it failed its check" : " and it failed its check";
    return found;
}

ToolError damagedMessageError(const HushLatticeText& reading) {
    return ToolError{ExitStatus::Corrupt,
                     text::toUtf8(text::corruptionText()) + "\nThe message is damaged: " + damageFound(reading) + '.'};
}

} // namespace hushlattice::cli
