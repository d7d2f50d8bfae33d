#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace hushlattice::cli {

// The tool's name, as it begins its errors and its help.
inline constexpr std::string_view kToolName = "hushlattice-cli";

// The tool's exit statuses, as its help and docs/tool.md list them.
enum class ExitStatus : int {
    Success = 0,
    NoMessage = 1,
    UsageOrInput = 2,
    DoesNotFit = 3,
    Corrupt = 4,
    NotOpened = 5,
};

// A failure that ends the run: its text goes to standard error, its status becomes the exit status.
struct ToolError {
    ExitStatus status;
    std::string text; // UTF-8
};

// A failure of the command line or of what it names, which ends the run with status 2.
inline ToolError usageError(std::string text) {
    return ToolError{ExitStatus::UsageOrInput, std::move(text)};
}

} // namespace hushlattice::cli
