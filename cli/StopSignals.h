#pragma once

#include <csignal>
#include <cstddef>
#include <vector>

namespace hushlattice::cli {

// Every signal that ends the tool by default and that it can catch: none of them may leave a temporary file
// behind. Only SIGKILL, which no handler sees, can.
const std::vector<int>& stopSignals();

// Holds back the stop signals while something to undo and the record of it change together.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// While it lives, a stop signal first undoes what the tool must not leave behind (a temporary file, a terminal
// without echo), then ends the tool as it would have without a handler: the one way that the tool puts things
// right on a signal. undo(subject) runs in the signal handler, so it may only call what is safe there, and subject
// must stay as it is while this lives. A signal that the caller ignores stays ignored.
class UndoneOnStop {
public:
    using Undo = void (*)(const void* subject);

    UndoneOnStop(Undo undo, const void* subject);
    ~UndoneOnStop();
    UndoneOnStop(const UndoneOnStop&) = delete;
    UndoneOnStop& operator=(const UndoneOnStop&) = delete;

private:
    std::size_t slot_;
};

} // namespace hushlattice::cli
