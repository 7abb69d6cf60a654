#pragma once

#include <functional>
#include <string>

namespace kavren::datatest {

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

}  // namespace kavren::datatest
