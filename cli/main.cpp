#include "cli/Commands.h"
#include "cli/Files.h"
#include "cli/ToolError.h"

#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace hushlattice::cli;
    DescriptorSink out(STDOUT_FILENO, "standard output");
    DescriptorSink err(STDERR_FILENO, "standard error");
    try {
        holdClosedStandardDescriptors();
    } catch (const ToolError& error) {
        try {
            err.write(std::string(ToolName) + ": " + error.text + '\n');
        } catch (const ToolError&) {
            // Standard error is where the failure would be told.
        }
        return static_cast<int>(error.status);
    }
    // The bytes themselves: the arguments are checked for UTF-8 before any is taken as text.
    return run(std::vector<std::string>(argv, argv + argc), out, err);
}
