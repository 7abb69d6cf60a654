/*
 * Turns bytes from a descriptor into queued keys. Each read waits for bytes or a signal, passes
 * them through the reply filter while an answer is awaited, hands what remains to the key decoder,
 * and queues the resulting keys for takeKey. Held bytes are given up only during a read, so a
 * caller has to read again by the time deadline gives, even if nothing new has come. The clock is
 * sampled once per read, after the wait, so the filter and the decoder judge by the same time.
 */
#include "terminal/terminal_input.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "console/keys.h"

namespace kavren {

namespace {

constexpr KeyTime HeldBytesWaitMilliseconds = 100;
constexpr KeyTime LateReplyLimitMilliseconds = 5000;

}  // namespace

TerminalInput::TerminalInput(int descriptor, KeySequences sequences, LocaleCharset charset,
                             KeyTime escapeDelay, std::function<KeyTime()> now)
    : descriptor_(descriptor),
      decoder_(std::move(sequences), charset, escapeDelay),
      now_(std::move(now)) {}

std::string TerminalInput::waitForBytes(int timeoutMilliseconds) {
    // The signals stay blocked from the check to the wait, and the wait unblocks them, so
    // that one that comes in between still ends the wait at once.
    const sigset_t recorded = recordedSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &recorded, &previous);
    struct pollfd input {
        descriptor_, POLLIN, 0
    };
    int ready = 0;
    if (!signalRecorded()) {
        // 1500 ms becomes 1 s and 500,000,000 ns; a negative time-out passes a null pointer
        // instead, which waits without limit.
        struct timespec timeout {
            timeoutMilliseconds / 1000, (timeoutMilliseconds % 1000) * 1'000'000L
        };
        ready = ::ppoll(&input, 1, timeoutMilliseconds < 0 ? nullptr : &timeout, &previous);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);

    // Readable input is tested before the hang-up flags, because poll can report both at once and
    // the last bytes would otherwise be lost. EINTR and EAGAIN give an empty string, as a time-out
    // does.
    if (ready > 0 && (input.revents & POLLIN)) {
        char bytes[256];
        const ssize_t got = ::read(descriptor_, bytes, sizeof bytes);
        if (got > 0) {
            return std::string(bytes, static_cast<std::size_t>(got));
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // A terminal that has gone away: end as on a hang-up.
            throw ProgramEnd{exitAfterSignal(SIGHUP)};
        }
    } else if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        throw ProgramEnd{exitAfterSignal(SIGHUP)};
    }
    return std::string();
}

std::string TerminalInput::withoutReplies(const std::string& bytes, KeyTime now) {
    if (!awaitingReply_) {
        return bytes;
    }
    if (!bytes.empty()) {
        lastBytesAt_ = now;
    }
    std::string ordinary = replyFilter_.take(bytes);
    // A long answer being discarded keeps the filter on while it lasts.
    const bool over = (replyFilter_.replies().attributesAnswered ||
                       now - askedAt_ > LateReplyLimitMilliseconds) &&
                      !replyFilter_.discarding();
    // A lone ESC that came at 1000 is released by the first read at 1100 or later. Once the wait
    // is over, the release must come before awaitingReply_ is cleared, since later calls return
    // early and would leave held bytes stuck in the filter.
    if (over || (replyFilter_.holding() && now - lastBytesAt_ >= HeldBytesWaitMilliseconds)) {
        ordinary += replyFilter_.release();
    }
    if (over) {
        awaitingReply_ = false;
    }
    return ordinary;
}

int TerminalInput::accept(const std::vector<DecodedKey>& keys, bool keepKeys) {
    int refused = 0;
    for (const DecodedKey& decoded : keys) {
        if (decoded.kind == DecodedKey::Kind::Refused) {
            ++refused;
            continue;
        }
        const KeyPress press = decoded.press;
        if (!press.extended && press.code == KeyCode::CtrlC) {
            brokenIn_ = true;
            keys_.push_back(press);
            continue;
        }
        if (keepKeys) {
            keys_.push_back(press);
        }
    }
    return refused;
}

int TerminalInput::read(int timeoutMilliseconds, bool keepKeys) {
    const std::string bytes = waitForBytes(timeoutMilliseconds);
    const KeyTime now = now_();
    const std::string ordinary = withoutReplies(bytes, now);
    int refused = 0;
    if (!ordinary.empty()) {
        refused += accept(decoder_.take(ordinary, now), keepKeys);
    }
    // Expiry runs after the new bytes are decoded, so that they can still complete a held key, and
    // it runs even when none came.
    return refused + accept(decoder_.expire(now), keepKeys);
}

std::optional<KeyPress> TerminalInput::takeKey() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyPress press = keys_.front();
    keys_.pop_front();
    return press;
}

std::optional<KeyTime> TerminalInput::deadline() const {
    std::optional<KeyTime> deadline = decoder_.deadline();
    if (awaitingReply_ && replyFilter_.holding()) {
        // Matches the >= test in withoutReplies, so a read at exactly this time releases the
        // bytes.
        const KeyTime held = lastBytesAt_ + HeldBytesWaitMilliseconds;
        deadline = deadline ? std::min(*deadline, held) : held;
    }
    return deadline;
}

bool TerminalInput::takeBreak() {
    const bool broken = brokenIn_;
    brokenIn_ = false;
    return broken;
}

void TerminalInput::awaitReplies() {
    awaitingReply_ = true;
    askedAt_ = now_();
}

}  // namespace kavren
