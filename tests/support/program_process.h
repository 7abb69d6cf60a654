#pragma once

#include <string>
#include <vector>

namespace kavren::test {

// What a program started as a process did: its exit code (128 + the signal when one ended
// it) and what it wrote on its standard output and standard error.
struct ProcessOutcome {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// Runs `program` with `arguments` in `directory`, its standard input empty (/dev/null),
// and waits for it.
ProcessOutcome runProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory);

}  // namespace kavren::test
