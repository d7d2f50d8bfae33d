#include "cli/StopSignals.h"

#include <array>
#include <stdexcept>

namespace hushlattice::cli {

namespace {

struct Pending {
    UndoneOnStop::Undo undo = nullptr;
    const void* subject = nullptr;
};

// A fixed table, since a handler may not allocate: a temporary file and the terminal at most are pending at once.
std::array<Pending, 4> pending;
bool handlerInstalled = false;

extern "C" void undoAndStop(int signal) {
    for (const Pending& entry : pending) {
        if (entry.undo)
            entry.undo(entry.subject);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Once for the run: the handler does nothing but stop the tool while nothing is pending.
void installHandler() {
    if (handlerInstalled)
        return;
    struct sigaction action {};
    action.sa_handler = undoAndStop;
    sigemptyset(&action.sa_mask);
    // One signal's undoing is not cut short by another's.
    for (const int signal : stopSignals())
        sigaddset(&action.sa_mask, signal);
    for (const int signal : stopSignals()) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
    handlerInstalled = true;
}

} // namespace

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

UndoneOnStop::UndoneOnStop(Undo undo, const void* subject) {
    const StopSignalsHeld held;
    installHandler();
    slot_ = 0;
    while (slot_ < pending.size() && pending[slot_].undo)
        ++slot_;
    if (slot_ == pending.size())
        throw std::logic_error("too much to undo on a signal at once");
    pending[slot_] = Pending{undo, subject};
}

UndoneOnStop::~UndoneOnStop() {
    const StopSignalsHeld held;
    pending[slot_] = Pending{};
}

} // namespace hushlattice::cli
