#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "console/device.h"
#include "terminal/key_decoding.h"
#include "terminal/terminal_replies.h"

namespace kavren {

// What comes from the terminal: bytes read from its file descriptor (through ppoll and
// read, so that a recorded signal ends a wait at once), the terminal's replies to the
// questions asked of it taken out, the rest decoded into keys and queued, and whether
// Ctrl-C was seen. No curses here: the descriptor may be a pipe.
class TerminalInput {
  public:
    // Reads `descriptor`; keys are decoded with `sequences` in `charset`, bytes that may
    // grow into a longer key held for `escapeDelay` milliseconds; `now` gives the time.
    TerminalInput(int descriptor, KeySequences sequences, LocaleCharset charset,
                  KeyTime escapeDelay, std::function<KeyTime()> now);

    // Waits up to `timeoutMilliseconds` (0: not at all, -1: without limit) for bytes or a
    // recorded signal, and decodes what came and what was held and is due. The keys are
    // queued when `keepKeys` (else dropped: keys typed while the terminal is too small mean
    // nothing), Ctrl-C always, and it marks the break. Gives how many refused keys came
    // (bytes that form no key), for the bell. The end of the input, or an error reading it,
    // ends the program as a hang-up does (ProgramEnd).
    int read(int timeoutMilliseconds, bool keepKeys);

    // The oldest queued key, taken; nothing when none is queued.
    std::optional<KeyPress> takeKey();
    bool keyQueued() const { return !keys_.empty(); }

    // When the next read must come at the latest to give up held bytes (the decoder's
    // unfinished key, or bytes that may yet be a reply); nothing when nothing is held.
    std::optional<KeyTime> deadline() const;

    // Ctrl-C seen, as a key or (noted by the caller) as a signal; taking clears it.
    void noteBreak() { brokenIn_ = true; }
    bool breakSeen() const { return brokenIn_; }
    bool takeBreak();

    // A question has been written to the terminal: from now until its attributes answer has
    // come, or some seconds have passed, replies are taken out of the bytes.
    void awaitReplies();
    bool awaitingReplies() const { return awaitingReply_; }
    // What the terminal has answered so far.
    const TerminalReplies& replies() const { return replyFilter_.replies(); }

  private:
    // The bytes that came, or none after a signal or when the time is up.
    std::string waitForBytes(int timeoutMilliseconds);
    // The bytes that came at `now` less the terminal's answers, while an answer is awaited.
    std::string withoutReplies(const std::string& bytes, KeyTime now);
    int accept(const std::vector<DecodedKey>& keys, bool keepKeys);

    int descriptor_;
    KeyDecoder decoder_;
    std::function<KeyTime()> now_;
    std::deque<KeyPress> keys_;
    bool brokenIn_ = false;
    // From the question until the attributes answer has come (it may come after the wait
    // for it has ended), the bytes go through the reply filter, so that no answer reaches
    // the program as keys. Bytes it holds are given up when nothing follows them soon (an
    // answer comes in one piece); a terminal that has not answered some seconds after the
    // question is taken never to answer, so that Esc is not held up for the rest of the run.
    bool awaitingReply_ = false;
    KeyTime askedAt_ = 0;
    KeyTime lastBytesAt_ = 0;
    TerminalReplyFilter replyFilter_;
};

}  // namespace kavren
