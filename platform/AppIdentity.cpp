#include "platform/AppIdentity.h"

#include <QCoreApplication>
#include <QFileInfo>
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

// A link to the program (from a bin folder, say) is followed to the program file, so the files installed beside
// the program are found however it was started.
QString folder() {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return program.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(program).path();
}

} // namespace hushlattice::AppIdentity
