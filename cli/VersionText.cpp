/*
 * Builds the --version text as three lines: the tool's own version, then libsodium's and the C
 * library's as each reports it when the tool runs, each followed by its source package where one
 * is named.
 */
#include "cli/VersionText.h"

#include "cli/LinkedSources.h"
#include "cli/ToolError.h"
#include "hushlattice/Version.h"
#include "protection/Sodium.h"

#include <gnu/libc-version.h>
#include <string_view>

namespace hushlattice::cli {

namespace {

// An empty source leaves out the parenthesis, as the tool's own line does; every line ends in LF.
std::string line(std::string_view library, std::string_view version, std::string_view source) {
    std::string text = std::string(library) + ' ' + std::string(version);
    if (!source.empty())
        text += " (Debian source " + std::string(source) + ')';
    return text + '\n';
}

} // namespace

std::string versionText() {
    return line(kToolName, kVersionText, {}) + line("libsodium", protection::sodiumVersion(), kSodiumSource) +
           line("GNU C Library", gnu_get_libc_version(), kLibcSource);
}

} // namespace hushlattice::cli
