#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/text_output.h"

namespace kavren {

// Reading and writing a file descriptor without ever keeping a recorded signal waiting: a
// read from a FIFO whose writer sends nothing, or a write to a pipe whose reader reads
// nothing, ends as soon as a signal that ends the program is recorded (see
// program_signals.h), with EINTR, so that the program can end with that signal's exit code.
// Waits are made in ppoll with the recorded signals unblocked, so that none slips in between
// the check and the wait.

// Waits until `descriptor` is ready for `events` (POLLIN or POLLOUT; an end or an error of
// the other side counts as ready): 0, or EINTR as soon as a signal that ends the program is
// recorded (also when one already is), or the system's error code.
int waitUntilReady(int descriptor, short events);

// Reads up to `size` bytes from `descriptor` (which may be non-blocking), waiting for them
// as waitUntilReady waits: the count, 0 at the end, or -1 with the reason in `error` (EINTR
// when a signal that ends the program is recorded). A read that a signal of no such kind
// interrupts is tried again.
long readGivingWay(int descriptor, char* buffer, std::size_t size, int& error);

// Writes all of `bytes` to `descriptor`: 0, or the system's error code; EINTR, with some
// bytes perhaps written, once a signal that ends the program is recorded. To a pipe, a
// socket or a terminal it writes at most PIPE_BUF bytes whenever the descriptor is ready,
// which never waits, so that a full pipe holds nothing up.
int writeGivingWay(int descriptor, std::string_view bytes);

// Text for a command's standard output, held up to 64 KiB and written through
// writeGivingWay (a piece of 64 KiB or more straight from where it is). A failed write (a
// closed pipe, a full disk, a recorded signal) stops the writing; flush() and error() then
// say why. What is still held is written when the output is destroyed.
class DescriptorOutput final : public TextOutput {
  public:
    explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}
    ~DescriptorOutput() override { flush(); }

    void put(std::string_view text) override;
    int flush() override;

    // The system's error code of the first write that failed, or 0.
    int error() const { return error_; }

  private:
    int descriptor_;
    int error_ = 0;
    std::string pending_;
};

// Text written to a descriptor as it comes, each piece at once, as standard error wants: the
// program's messages keep their order against standard output and the screen. A write that a
// signal interrupts goes on, unless the signal ends the program (a reader that reads nothing
// holds nothing up); after a failed write nothing more is written, and flush() says why.
class UnbufferedOutput final : public TextOutput {
  public:
    explicit UnbufferedOutput(int descriptor) : descriptor_(descriptor) {}

    void put(std::string_view text) override;
    int flush() override { return error_; }

  private:
    int descriptor_;
    int error_ = 0;
};

}  // namespace kavren
