#pragma once

#include <csignal>
#include <vector>

namespace hushlattice::cli {

// Every signal that ends the tool by default and that it can catch: none of them may leave a temporary file
// behind. Only SIGKILL, which no handler sees, can.
const std::vector<int>& stopSignals();

// Holds back the stop signals while a temporary file and the record of it change together.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

} // namespace hushlattice::cli
