#include "hushlattice/HushLatticeText.h"
#include "platform/AppIdentity.h"
#include "platform/QtEnginePlatform.h"
#include "ui/MainForm.h"
#include "ui/Pictures.h"
#include "ui/SplashScreen.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <memory>

using namespace hushlattice;

// One engine for the whole run, the main window over it, and the splash in front, which shows the main window on
// every way out.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::AppIdentity::title());
    QApplication::setApplicationVersion(platform::AppIdentity::versionText());
    QApplication::setWindowIcon(ui::programIcon());

    engine::HushLatticeText engine(std::make_shared<platform::QtEnginePlatform>(&ui::setBusyCursor));
    ui::MainForm mainForm(engine);
    mainForm.Form_Load();
    ui::SplashScreen splash(mainForm);
    splash.Form_Load();
    splash.show();
    splash.activateWindow();
    return QApplication::exec();
}
