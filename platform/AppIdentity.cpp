#include "platform/AppIdentity.h"

#include "hushlattice/Version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace hushlattice::platform::AppIdentity {

QString title() {
    return QStringView(kProgramTitle).toString();
}

int majorVersion() {
    return kMajorVersion;
}

int minorVersion() {
    return kMinorVersion;
}

QString versionText() {
    return QString::fromLatin1(kVersionText);
}

QString legalNotice() {
    return QStringLiteral("Copyright \u00A9 2026 The HushLattice developers");
}

QString authorCredit() {
    return QStringLiteral(" - by the HushLattice developers");
}

QString webAddress() {
    return QStringLiteral(HUSHLATTICE_WEB_ADDRESS);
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

} // namespace hushlattice::platform::AppIdentity
