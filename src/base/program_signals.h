#pragma once

#include <csignal>

namespace kavren {

// Signals that end the program are only recorded by their handler; the program acts on
// them at its next step, through its normal path out, so that the terminal is always given
// back and nothing is left half done. This holds the one piece of state that has to be
// global: the set of signals recorded and not yet taken.

// Installs the recording handler for every signal whose default action ends the program:
// SIGINT (Ctrl-C sent as a signal), SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, the
// profiling and CPU-time signals, the real-time signals, and the fault signals (SIGSEGV,
// SIGBUS, ...) when another process sends them; a real fault keeps its default action,
// since the program cannot go on after one. SIGPIPE and SIGXFSZ are ignored, so that a
// write to a closed pipe or past the file-size limit fails with an error code that the
// program reports. A blocked read or write returns early when a signal arrives (no
// automatic restart).
void installSignalHandlers();

// Also records, for a program on a terminal, the job-control and size signals: SIGTSTP
// (stop), SIGCONT (continued) and SIGWINCH (resized). Taken with takeSignal().
void recordTerminalSignals();

// A recorded signal that ends the program, or 0; taking it clears it. When several are
// recorded, the lowest number comes first.
int pendingSignal();
int takePendingSignal();

// Whether `signal` has been recorded since it was last taken; taking clears it.
bool takeSignal(int signal);

// Whether any signal is recorded and not yet taken.
bool signalRecorded();

// The signals that may be recorded, faults aside: block them while checking for them, and
// wait with them unblocked (ppoll), so that none can slip in between the check and the wait.
sigset_t recordedSignals();

// The exit code after a signal that ends the program: 255 for Ctrl-C (SIGINT), as for
// the console's Ctrl-Break; 128 + its number for any other.
int exitCodeForSignal(int signal);

// Throws ProgramEnd with that exit code when a signal has been recorded.
void stopOnRecordedSignal();

}  // namespace kavren
