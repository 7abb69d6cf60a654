// The editor on any key script over any data file (the whole program, from the title screen,
// with the data file's name typed): every run ends with one of the program's exits or waits
// for a key; the data file changes only by a save, and a saved file loads back to the bytes
// it holds; every file the run leaves is one of the data file format (a saved file, or a
// recovery file after a signal) or an output of the computation.
//
// The input: one byte of options, the data file up to the first 0xFF 0xFE, then the keys.
// A key byte 0 makes the next byte an extended key's scan code, except that 0 0xFF is a
// SIGTERM; a byte 3 is Ctrl-C.
#include <csignal>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/scripted_device.h"
#include "data/assessment.h"
#include "data/data_file_text.h"
#include "data/file_faults.h"
#include "data/load_assessment.h"
#include "data/recovery_file.h"
#include "fuzz/fuzz_support.h"
#include "shell/run_program.h"

namespace {

using namespace kavren;
using fuzz::check;

void queueKeys(ScriptedDevice& device, const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(keys[i]);
        if (code == 0 && i + 1 < keys.size()) {
            const auto scan = static_cast<std::uint8_t>(keys[++i]);
            if (scan == 0xFF) {
                device.sendSignal(SIGTERM);
            } else {
                device.pressExtended(scan);
            }
        } else if (code == KeyCode::CtrlC) {
            device.pressBreak();
        } else {
            device.press(code);
        }
    }
}

// The bytes a file of the data file format loads as: loading it and writing the data file
// text of what was loaded gives the file back.
void checkLoadsBack(const std::string& name) {
    auto assessment = std::make_unique<Assessment>();
    const LoadResult result = loadAssessment(name, *assessment);
    check(result == LoadResult::Loaded, name + " loads");
    check(dataFileText(*assessment) == fuzz::readFile(name),
          name + " loads back to the bytes it holds");
}

// The same for a recovery file: it is one, and loads back to the bytes it holds.
void checkRecoveryLoadsBack(const std::string& name) {
    auto assessment = std::make_unique<Assessment>();
    struct timespec written {};
    check(loadRecoveryFile(name, *assessment, written) == 0, name + " loads as a recovery file");
    check(recoveryFileText(*assessment) == fuzz::readFile(name),
          name + " loads back to the bytes it holds");
}

// Notes the files that a save put in place: the renames of their temporary files, named
// NAME.xxxxxxxx.tmp beside them.
class SaveWatch : public FileFaults {
  public:
    SaveWatch() { setFileFaults(this); }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;
    ~SaveWatch() override { setFileFaults(nullptr); }

    int before(FileOperation operation, std::string_view path) override {
        constexpr std::size_t Suffix = std::string_view(".12345678.tmp").size();
        const std::string_view name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0
        if (operation == FileOperation::Rename && name.ends_with(".tmp") && name.size() > Suffix) {
            saved.insert(std::string(name.substr(0, name.size() - Suffix)));
        }
        return 0;
    }

    std::set<std::string> saved;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    fuzz::enterWorkDirectory();
    fuzz::removeAllFiles();
    const std::uint8_t options = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = rest.find("\xff\xfe");
    const std::string file = rest.substr(0, split);
    const std::string keys = split == std::string::npos ? std::string() : rest.substr(split + 2);

    const bool existing = (options & 1) != 0 || !file.empty();
    if (existing) {
        fuzz::writeFile("DEMO.DAT", file);
    }
    if ((options & 2) != 0) {
        // A recovery file from an earlier run: the recovery tag, then the data file's lines.
        const std::size_t tagEnd = file.find("\r\n");
        const std::string lines = tagEnd == std::string::npos ? "" : file.substr(tagEnd + 2);
        fuzz::writeFile("DEMO.DAT.SAV", std::string(RecoveryFileTag) + "\r\n" + lines);
    }
    const std::vector<std::string> present = fuzz::filesHere();
    const std::set<std::string> before(present.begin(), present.end());

    ScriptedDevice device;
    Console console(device);
    const FixedClock clock(ClockReading{2026, 12, 21, 9, 5, 7});
    device.type("DEMO.DAT\r");
    queueKeys(device, keys);
    SaveWatch watch;
    ProgramOutcome outcome;
    bool ended = true;
    try {
        outcome = runProgram(console, clock);
    } catch (const ScriptExhausted&) {
        ended = false;
    }

    if (ended) {
        const int code = outcome.exitCode;
        const bool known = code == ExitOrderly || code == ExitRefused || code == ExitBreak ||
                           code == exitAfterSignal(SIGTERM) || code == InvalidNumericFormat ||
                           code == FloatingPointOverflow || code == InvalidFloatingPointOperation ||
                           code == DivisionByZero;
        check(known, "one of the program's exits: " + std::to_string(code) + " " + outcome.report);
        if (code == exitAfterSignal(SIGTERM) && !outcome.report.empty()) {
            // The file edited may be another one typed on the title screen.
            check(outcome.report.rfind("Unsaved changes to ", 0) == 0 &&
                      outcome.report.find(" kept in ") != std::string::npos &&
                      outcome.report.find(".SAV") != std::string::npos,
                  "the note names the recovery file: " + outcome.report);
        }
    }
    // The data file: as it was, or saved.
    if (watch.saved.count("DEMO.DAT") == 0) {
        check(fuzz::fileExists("DEMO.DAT") == existing, "DEMO.DAT is neither made nor removed");
        check(!existing || fuzz::readFile("DEMO.DAT") == file, "DEMO.DAT changes only by a save");
    } else {
        checkLoadsBack("DEMO.DAT");
    }
    // Every other file: an earlier one, an output of the computation, or one of the data
    // file format: a data file saved under another name, or a recovery file after a signal.
    for (const std::string& name : fuzz::filesHere()) {
        if (before.count(name) != 0 || name == "DEMO.DAT") {
            continue;
        }
        // Output names are cut to 40 characters: DEMO.KVL, or ...X.K and ...X.AG of a long name.
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (!extension.empty() && (std::string_view("KVL").starts_with(extension) ||
                                   std::string_view("AGG").starts_with(extension))) {
            continue;
        }
        if (watch.saved.count(name) == 0 && name.find(".SAV") != std::string::npos) {
            check(ended && outcome.exitCode == exitAfterSignal(SIGTERM),
                  "a recovery file only after a signal: " + name);
            checkRecoveryLoadsBack(name);
            continue;
        }
        checkLoadsBack(name);
    }
    return 0;
}
