#pragma once

namespace kavren {

// Signals that end the program are only recorded by their handler; the program acts on
// them at its next step, through its normal path out, so that the terminal is always given
// back and nothing is left half done. This holds the one piece of state that has to be
// global.

// Installs the recording handler for Ctrl-C sent as a signal (SIGINT), SIGTERM, SIGHUP and
// SIGQUIT. A blocked read or write returns early when one arrives (no automatic restart).
void installSignalHandlers();

// The signal recorded last, or 0; taking it clears the record.
int pendingSignal();
int takePendingSignal();

}  // namespace kavren
