#pragma once

#include <QString>

namespace hushlattice {

// Who the program is: the one place for its title, version, notices and the maker's address.
namespace AppIdentity {

QString title();       // "HushLattice"
int majorVersion();    // 1
int minorVersion();    // 0
QString versionText(); // "1.0"
QString legalNotice();
QString authorCredit(); // closes the main window's title line
QString webAddress();   // the maker's web page
QString webDomain();    // the host of webAddress()
QString folder();       // the folder of the program file, links followed

} // namespace AppIdentity

} // namespace hushlattice
