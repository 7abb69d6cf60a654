/*
 * Runs a function in a forked child and carries its text and exit code back to the parent. The
 * text travels through a pipe, which the parent reads to its end before it waits for the child.
 * runWithoutRoot wraps the body so that dropRootPrivileges runs first, inside the child, and
 * leaves the test process its own ids.
 */
#include "support/child_process.h"

#include <grp.h>

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace kavren::test {

ChildOutcome runInChild(const std::function<int(std::string& report)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        int code = 0;
        try {
            code = body(report);
        } catch (const std::exception& error) {
            // Appended, so what the body had reported before it threw is kept.
            report += std::string("exception: ") + error.what();
            code = 99;
        } catch (...) {
            report += "unknown exception";
            code = 99;
        }
        std::size_t done = 0;
        // One write may take only part of a long report, so the rest is sent from `done` on.
        while (done < report.size()) {
            ssize_t wrote = ::write(pipeEnds[1], report.data() + done, report.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    // Reading comes before waitpid: a child whose report overfills the pipe blocks until someone
    // reads it.
    for (;;) {
        ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        outcome.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

bool dropRootPrivileges(std::string& report) {
    if (::geteuid() != 0) {
        return true;
    }
    constexpr gid_t NobodyGroup = 65534;
    constexpr uid_t Nobody = 65534;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroup) != 0 || ::setuid(Nobody) != 0) {
        report = "cannot switch to an unprivileged user";
        return false;
    }
    return true;
}

ChildOutcome runWithoutRoot(const std::function<int(std::string& report)>& body) {
    return runInChild([&body](std::string& report) {
        if (!dropRootPrivileges(report)) {
            return ChildSkipped;
        }
        return body(report);
    });
}

}  // namespace kavren::test
