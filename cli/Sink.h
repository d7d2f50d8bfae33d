#pragma once

#include <string_view>

namespace hushlattice::cli {

// Where a run of the tool writes its standard output or its standard error: the process's own descriptors when
// the tool runs, memory when a test runs its logic in process.
class Sink {
public:
    virtual ~Sink() = default;

    // Writes all of bytes, or throws a ToolError with the system's reason.
    virtual void write(std::string_view bytes) = 0;
};

} // namespace hushlattice::cli
