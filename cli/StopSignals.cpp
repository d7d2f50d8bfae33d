#include "cli/StopSignals.h"

namespace hushlattice::cli {

const std::vector<int>& stopSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> list{SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS};
#if defined(SIGSTKFLT)
        list.push_back(SIGSTKFLT);
#endif
#if defined(SIGPWR)
        list.push_back(SIGPWR);
#endif
#if defined(SIGRTMIN)
        // The real-time signals end a process by default too; their range is known only when the tool runs.
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
            list.push_back(signal);
#endif
        return list;
    }();
    return signals;
}

StopSignalsHeld::StopSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : stopSignals())
        sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace hushlattice::cli
