#pragma once

#include <functional>
#include <string>

namespace kavren::test {

// What a child process reported: its exit code (128 + signal when killed) and the text it
// wrote to `report`.
struct ChildOutcome {
    int exitCode = -1;
    std::string report;
};

// Exit code of a child that found a facility missing; `report` says which.
inline constexpr int ChildSkipped = 77;

// Runs `body` in a forked child, for what must not touch the test process: changed user
// ids, resource limits, mount namespaces. The child ends with the body's result.
ChildOutcome runInChild(const std::function<int(std::string& report)>& body);

// In a child: gives up root, whose file access ignores permission bits, for the user
// nobody. False (with the reason in `report`) when that cannot be done.
bool dropRootPrivileges(std::string& report);

// Runs `body` in a forked child that has given up root first (dropRootPrivileges), for what
// must meet the permission bits; the child ends with ChildSkipped, the reason in `report`,
// when root cannot be given up.
ChildOutcome runWithoutRoot(const std::function<int(std::string& report)>& body);

}  // namespace kavren::test
