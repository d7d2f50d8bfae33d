#include "cli/Commands.h"
#include "cli/Files.h"
#include "cli/ToolError.h"

#include <malloc.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace hushlattice::cli;
    // Large blocks come from the system and go back to it when freed, as the C library does until the first such
    // block is freed: then it would keep later ones, and the memory that a message was read into would still be
    // held beside a passphrase's key derivation.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    DescriptorSink out(STDOUT_FILENO, "standard output");
    DescriptorSink err(STDERR_FILENO, "standard error");
    try {
        holdClosedStandardDescriptors();
    } catch (const ToolError& error) {
        try {
            err.write(std::string(kToolName) + ": " + error.text + '\n');
        } catch (const ToolError&) {
            // Standard error is where the failure would be told.
        }
        return static_cast<int>(error.status);
    }
    // The bytes themselves: the arguments are checked for UTF-8 before any is taken as text.
    return run(std::vector<std::string>(argv, argv + argc), out, err);
}
