#include "base/program_signals.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <initializer_list>  // IWYU pragma: keep (the braced lists of the range-for loops)

#include "base/program_end.h"

namespace kavren {

namespace {

// One bit per signal number (bit n - 1 for signal n). A lock-free atomic is safe to change
// in a signal handler.
std::atomic<std::uint64_t> recordedSet{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

constexpr int HighestSignal = 64;

constexpr std::uint64_t bitOf(int signal) {
    return std::uint64_t{1} << (signal - 1);
}

// The signals that end the program by default and may come at any time.
constexpr int EndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                                 SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// The signals of a fault in the program itself, which end it by default too.
constexpr int FaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
constexpr int TerminalSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

constexpr std::uint64_t terminalBits() {
    std::uint64_t bits = 0;
    for (int signal : TerminalSignals) {
        bits |= bitOf(signal);
    }
    return bits;
}

extern "C" void recordSignal(int signal) {
    recordedSet.fetch_or(bitOf(signal));
}

// A fault signal sent by another process is recorded like any other; a real fault (or an
// abort) gets its default action back and happens again at once.
extern "C" void recordFaultSignal(int signal, siginfo_t* info, void*) {
    if (info != nullptr && (info->si_code == SI_USER || info->si_code == SI_QUEUE)) {
        recordedSet.fetch_or(bitOf(signal));
        return;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read must return
    sigaction(signal, &action, nullptr);
}

}  // namespace

void installSignalHandlers() {
    for (int signal : EndingSignals) {
        install(signal, recordSignal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal <= HighestSignal; ++signal) {
        install(signal, recordSignal);
    }
    for (int signal : FaultSignals) {
        struct sigaction action {};
        action.sa_sigaction = recordFaultSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        sigaction(signal, &action, nullptr);
    }
    install(SIGPIPE, SIG_IGN);
    install(SIGXFSZ, SIG_IGN);
}

void recordTerminalSignals() {
    for (int signal : TerminalSignals) {
        install(signal, recordSignal);
    }
}

// Asked before every step of a long run: one load when nothing is recorded.
int pendingSignal() {
    const std::uint64_t ending = recordedSet.load() & ~terminalBits();
    return ending == 0 ? 0 : std::countr_zero(ending) + 1;
}

int takePendingSignal() {
    const int signal = pendingSignal();
    if (signal != 0) {
        recordedSet.fetch_and(~bitOf(signal));
    }
    return signal;
}

bool takeSignal(int signal) {
    if (signal < 1 || signal > HighestSignal) {
        return false;
    }
    return (recordedSet.fetch_and(~bitOf(signal)) & bitOf(signal)) != 0;
}

bool signalRecorded() {
    return recordedSet.load() != 0;
}

sigset_t recordedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : EndingSignals) {
        sigaddset(&set, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal <= HighestSignal; ++signal) {
        sigaddset(&set, signal);
    }
    for (int signal : TerminalSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

int exitCodeForSignal(int signal) {
    return signal == SIGINT ? ExitBreak : exitAfterSignal(signal);
}

void stopOnRecordedSignal() {
    if (const int signal = pendingSignal()) {
        throw ProgramEnd{exitCodeForSignal(signal)};
    }
}

}  // namespace kavren
