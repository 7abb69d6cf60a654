/*
 * Runs a program with an empty standard input and collects its standard output and standard error
 * separately. The child redirects its streams, changes directory and executes the program, while
 * the parent polls both pipes until each has ended and only then waits for the exit code.
 */
#include "support/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kavren::test {

ProcessOutcome runProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory) {
    int out[2], errors[2];
    ProcessOutcome outcome;
    // Close-on-exec keeps the original pipe ends out of the program; the copies dup2 makes lack
    // that flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) {
        return outcome;
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must stay unchanged until execv.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        // As chdir comes before execv, a relative program path is looked up from `directory`. A
        // failed step here ends with 126, a failed execv with 127.
        if (input < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0 ||
            ::dup2(errors[1], STDERR_FILENO) < 0 || ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(errors[1]);
    // Both pipes read as they fill, so that neither can hold the child up.
    pollfd ends[2] = {{out[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* into[2] = {&outcome.out, &outcome.errors};
    int open = 2;
    while (open > 0) {
        if (::poll(ends, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, since a closed pipe may raise POLLHUP without POLLIN. An
            // ended pipe gets fd -1, which poll ignores.
            if (ends[i].fd >= 0 && ends[i].revents != 0) {
                char buffer[4096];
                const ssize_t got = ::read(ends[i].fd, buffer, sizeof buffer);
                if (got > 0) {
                    into[i]->append(buffer, static_cast<std::size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    ::close(ends[i].fd);
                    ends[i].fd = -1;
                    --open;
                }
            }
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace kavren::test
