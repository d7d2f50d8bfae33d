#include "cli/Commands.h"
#include "platform/AppIdentity.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hushlattice-cli"));
    QCoreApplication::setApplicationVersion(hushlattice::AppIdentity::versionText());
    return hushlattice::cli::run(QCoreApplication::arguments());
}
