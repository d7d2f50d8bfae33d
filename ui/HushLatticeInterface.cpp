/*
 * Opens the program's web address through the desktop layer, and shows a warning captioned Error
 * when no browser opens.
 */
#include "ui/HushLatticeInterface.h"

#include "platform/AppIdentity.h"
#include "ui/Desktop.h"
#include "ui/MessageBoxes.h"

#include <QUrl>

namespace hushlattice::ui {

void OpenWebSite() {
    if (!desktop().openWebAddress(QUrl(platform::AppIdentity::webAddress())))
        showMessage(QStringLiteral("Sorry, the web browser could not be loaded."), MessageIcon::Warning,
                    MessageButtons::Ok, QStringLiteral("Error"));
}

} // namespace hushlattice::ui
