#pragma once

#include <QString>

namespace hushlattice::platform {

// Who the program is: the one place for its title, version, notices and the maker's address. The title and the
// version come from the build's project line, through hushlattice/Version.h.
namespace AppIdentity {

QString title(); // "HushLattice"
int majorVersion();
int minorVersion();
QString versionText(); // the whole version, as the tool's --version and the package name it
QString legalNotice();
QString authorCredit(); // closes the main window's title line
QString webAddress();   // the maker's web page
QString webDomain();    // the host of webAddress()
QString folder();       // the folder of the program file, links followed

} // namespace AppIdentity

} // namespace hushlattice::platform
