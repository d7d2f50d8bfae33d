#include "AppIdentity.h"

#include <QUrl>

namespace hushlattice::AppIdentity {

QString title() {
    return QStringLiteral("HushLattice");
}

int majorVersion() {
    return HUSHLATTICE_VERSION_MAJOR;
}

int minorVersion() {
    return HUSHLATTICE_VERSION_MINOR;
}

QString versionText() {
    return QStringLiteral("%1.%2").arg(majorVersion()).arg(minorVersion());
}

QString legalNotice() {
    return QStringLiteral("Copyright \u00A9 2026 The HushLattice developers");
}

QString authorCredit() {
    return QStringLiteral(" - by the HushLattice developers");
}

QString webAddress() {
    return QStringLiteral("https://hushlattice.example/");
}

QString webDomain() {
    return QUrl(webAddress()).host();
}

} // namespace hushlattice::AppIdentity
