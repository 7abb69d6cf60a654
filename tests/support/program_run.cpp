/*
 * Runs the whole program in-process on a scripted device. The device notes files and screen at
 * each key read, and a script that runs out becomes an empty result.
 */
#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kavren::test {

KeyPress WatchingDevice::readKey() {
    // Noted before the base class reads, so the notes stand even when that read throws.
    filesAtLastRead = filesIn(".");
    screensAtRead.push_back(lastShown());
    if (beforeRead) {
        beforeRead();
    }
    return ScriptedDevice::readKey();
}

void WatchingDevice::show(const Screen& screen) {
    ScriptedDevice::show(screen);
    if (onShow) {
        onShow(screen);
    }
}

std::optional<int> ProgramRun::run() {
    try {
        outcome = runProgram(console, clock);
    } catch (const ScriptExhausted&) {
        // The assignment never happened, so `outcome` still holds the previous value.
        return std::nullopt;
    }
    return outcome.exitCode;
}

std::optional<int> ProgramRun::run(const MenuActions& actions) {
    try {
        outcome = runProgram(console, actions);
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    }
    return outcome.exitCode;
}

std::string ProgramRun::contentOf(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kavren::test
