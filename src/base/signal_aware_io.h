#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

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

// A stream buffer that writes to a file descriptor through writeGivingWay, for a command's
// standard output: `std::ostream out(&buffer)`. A failed write (a closed pipe, a full disk,
// a recorded signal) fails the stream; error() then says why.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;
    ~DescriptorOutput() override { sync(); }

    // The system's error code of the first write that failed, or 0.
    int error() const { return error_; }

  protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    bool drain();

    int descriptor_;
    int error_ = 0;
    std::string pending_;
};

}  // namespace kavren
