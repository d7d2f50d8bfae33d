#include "platform/AppIdentity.h"
#include "ui/HushLatticeInterface.h"
#include "ui/Pictures.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(hushlattice::AppIdentity::title());
    QApplication::setApplicationVersion(hushlattice::AppIdentity::versionText());
    QApplication::setWindowIcon(hushlattice::programIcon());

    hushlattice::ShowSplashScreen();
    return QApplication::exec();
}
