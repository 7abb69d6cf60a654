#include "base/program_signals.h"

#include <csignal>
#include <initializer_list>

namespace kavren {

namespace {

volatile std::sig_atomic_t recordedSignal = 0;

extern "C" void recordSignal(int signal) {
    recordedSignal = signal;
}

}  // namespace

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked key read must return
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        sigaction(signal, &action, nullptr);
    }
}

int pendingSignal() {
    return recordedSignal;
}

int takePendingSignal() {
    const int signal = recordedSignal;
    recordedSignal = 0;
    return signal;
}

}  // namespace kavren
