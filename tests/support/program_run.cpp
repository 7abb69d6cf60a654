#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kavren::test {

std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void removeFilesIn(const std::string& directory) {
    for (const std::string& name : filesIn(directory)) {
        std::filesystem::remove(std::filesystem::path(directory) / name);
    }
}

KeyPress WatchingDevice::readKey() {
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
