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

bool DescriptorOutput::drain() {
    if (error_ == 0 && !pending_.empty()) {
        error_ = writeGivingWay(descriptor_, pending_);
    }
    pending_.clear();
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return drain() ? traits_type::not_eof(character) : traits_type::eof();
    }
    pending_.push_back(traits_type::to_char_type(character));
    if (pending_.size() >= OutputBufferSize && !drain()) {
        return traits_type::eof();
    }
    return character;
}

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
    if (error_ != 0) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(count);
    if (pending_.size() + size < OutputBufferSize) {
        pending_.append(bytes, size);
        return count;
    }
    // What is held goes first, then the piece straight from where it is: a whole output
    // written at once is not copied.
    if (!drain()) {
        return 0;
    }
    error_ = writeGivingWay(descriptor_, std::string_view(bytes, size));
    return error_ == 0 ? count : 0;
}

int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}

}  // namespace kavren
