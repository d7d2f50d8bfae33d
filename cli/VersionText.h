#pragma once

#include <string>

namespace hushlattice::cli {

// What --version prints: the tool's version, then the versions of libsodium and the C library inside it as they
// report themselves, each with the Debian source package it was linked from where the tool holds it whole, so that
// a user can tell whether a security update has reached the tool. One line each.
std::string versionText();

} // namespace hushlattice::cli
