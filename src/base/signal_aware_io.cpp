#include "base/signal_aware_io.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "base/program_signals.h"

namespace kavren {

namespace {

// What the buffer of DescriptorOutput holds before it writes.
constexpr std::size_t OutputBufferSize = 64 * 1024;

// Whether writes to `descriptor` may wait for another process (a pipe, a socket, a
// terminal), rather than only for the medium.
bool waitsForAReader(int descriptor) {
    struct stat info;
    return ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode);
}

}  // namespace

int waitUntilReady(int descriptor, short events) {
    // The signals stay blocked from the check to the wait, and the wait unblocks them.
    const sigset_t recorded = recordedSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &recorded, &previous);
    int result = 0;
    for (;;) {
        if (pendingSignal() != 0) {
            result = EINTR;
            break;
        }
        struct pollfd wanted {
            descriptor, events, 0
        };
        if (::ppoll(&wanted, 1, nullptr, &previous) >= 0) {
            break;  // ready, or the other side gone: the read or write that follows says
        }
        if (errno != EINTR) {
            result = errno;
            break;
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

long readGivingWay(int descriptor, char* buffer, std::size_t size, int& error) {
    for (;;) {
        if (const int waited = waitUntilReady(descriptor, POLLIN)) {
            error = waited;
            return -1;
        }
        const ssize_t got = ::read(descriptor, buffer, size);
        if (got >= 0) {
            return static_cast<long>(got);
        }
        if (errno != EINTR && errno != EAGAIN) {
            error = errno;
            return -1;
        }
    }
}

int writeGivingWay(int descriptor, std::string_view bytes) {
    const std::size_t piece = waitsForAReader(descriptor) ? PIPE_BUF : bytes.size();
    while (!bytes.empty()) {
        if (const int waited = waitUntilReady(descriptor, POLLOUT)) {
            return waited;
        }
        const ssize_t wrote = ::write(descriptor, bytes.data(), std::min(bytes.size(), piece));
        if (wrote < 0 && errno != EINTR && errno != EAGAIN) {
            return errno;
        }
        if (wrote > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        }
    }
    return 0;
}

void DescriptorOutput::put(std::string_view text) {
    if (error_ != 0) {
        return;
    }
    if (pending_.size() + text.size() < OutputBufferSize) {
        pending_.append(text);
        return;
    }
    // What is held goes first, then the piece straight from where it is: a whole output
    // written at once is not copied.
    if (flush() == 0) {
        error_ = writeGivingWay(descriptor_, text);
    }
}

int DescriptorOutput::flush() {
    if (error_ == 0 && !pending_.empty()) {
        error_ = writeGivingWay(descriptor_, pending_);
    }
    pending_.clear();
    return error_;
}

void UnbufferedOutput::put(std::string_view text) {
    while (error_ == 0 && !text.empty()) {
        const ssize_t wrote = ::write(descriptor_, text.data(), text.size());
        if (wrote < 0 && errno != EINTR) {
            error_ = errno;
            break;
        }
        if (wrote > 0) {
            text.remove_prefix(static_cast<std::size_t>(wrote));
        }
        // A write that a signal cut short is not waited out when the signal ends the program.
        if (!text.empty() && pendingSignal() != 0) {
            error_ = EINTR;
        }
    }
}

}  // namespace kavren
