#include "cli/Commands.h"
#include "platform/AppIdentity.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hushlattice-cli"));
    QCoreApplication::setApplicationVersion(hushlattice::platform::AppIdentity::versionText());
    // The bytes themselves: the application's own list has already turned bytes that are not UTF-8 into
    // replacement characters.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return hushlattice::cli::run(arguments);
}
