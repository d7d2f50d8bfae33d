#include "cli/Damage.h"

#include "platform/MessageTexts.h"

#include <QStringList>

namespace hushlattice::cli {

using engine::HushLatticeText;
using platform::corruptionText;

QString damageFound(const HushLatticeText& reading) {
    QStringList found;
    if (reading.messageErrors == 1)
        found.append(QStringLiteral("1 pair of its gaps disagrees"));
    else if (reading.messageErrors > 1)
        found.append(QStringLiteral("%1 pairs of its gaps disagree").arg(reading.messageErrors));
    if (reading.Corrupt)
        found.append(QStringLiteral("it failed its check"));
    return found.join(QStringLiteral(" and "));
}

ToolError damagedMessageError(const HushLatticeText& reading) {
    return ToolError{ExitStatus::Corrupt,
                     corruptionText() + QStringLiteral("\nThe message is damaged: %1.").arg(damageFound(reading))};
}

} // namespace hushlattice::cli
