// The whole computation run: read the data file, estimate, write the report and the
// aggregation file to a temporary directory, screen output to the scripted device; the
// same run as `kavren --compute` does it; and beside them the floor of the run's I/O.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "base/text_output.h"
#include "compute/run_computation.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/batch_computation.h"
#include "shell/screen_display.h"

namespace {

// Uncertain components with varied, typed-looking values.
std::string dataFileWith(int components) {
    std::string text = "KAVREN89.2\r\nBenchmark project\r\nBenchmark assessment\r\nkEUR\r\n0.5\r\n";
    for (int i = 1; i <= components; ++i) {
        const int minimum = i % 17;
        text += "Component number " + std::to_string(i) + "\r\n";
        text += std::to_string(minimum) + ".25\r\n";
        text += std::to_string(minimum + 3 + i % 5) + ".5\r\n";
        text += std::to_string(minimum + 20 + i % 11) + "\r\n";
    }
    return text;
}

class TemporaryWorkingDirectory {
  public:
    TemporaryWorkingDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kavren-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TemporaryWorkingDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

  private:
    std::filesystem::path previous_, path_;
};

void ComputationRun(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    TemporaryWorkingDirectory directory;
    std::ofstream("BENCH.DAT", std::ios::binary) << dataFileWith(components);
    kavren::FixedClock clock{kavren::ClockReading{2026, 12, 21, 9, 5, 7}};
    kavren::ScriptedDevice device;
    kavren::Console console(device);

    for (auto _ : state) {
        try {
            kavren::runComputation(console, clock, "BENCH.DAT");
        } catch (const kavren::ProgramEnd& end) {
            if (end.exitCode != 0) {
                state.SkipWithError("the run did not end with exit code 0");
                break;
            }
        } catch (const kavren::RuntimeError& error) {
            state.SkipWithError(("run-time error at " + error.location).c_str());
            break;
        }
    }
    state.SetComplexityN(components);
    state.counters["components"] = components;
}

// `kavren --compute` on one file, its lines held in memory.
void BatchComputationRun(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    TemporaryWorkingDirectory directory;
    std::ofstream("BENCH.DAT", std::ios::binary) << dataFileWith(components);
    kavren::FixedClock clock{kavren::ClockReading{2026, 12, 21, 9, 5, 7}};
    const std::vector<std::string> names{"BENCH.DAT"};
    for (auto _ : state) {
        kavren::HeldText lines;
        if (kavren::computeFiles(names, clock, lines) != 0) {
            state.SkipWithError("the run did not end with exit code 0");
            break;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["components"] = components;
}

std::string bytesOf(const char* name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Creates (or truncates) `name` and writes `bytes` to it in one piece.
bool writeWhole(const char* name, const std::string& bytes) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

// Writes `bytes` to a new file beside `name` and renames it over `name`, as the run
// replaces its outputs.
bool replaceWhole(const char* name, const std::string& bytes) {
    const std::string temporary = std::string(name) + ".new";
    return writeWhole(temporary.c_str(), bytes) && ::rename(temporary.c_str(), name) == 0;
}

// The least I/O the run can do: read the data file whole and write the run's two output
// files, with the bytes of a real run, in the same directory; written in place, or each
// to a new file renamed over the old one, as the run writes them.
void ComputationIoFloor(benchmark::State& state, bool byReplacement) {
    const int components = static_cast<int>(state.range(0));
    TemporaryWorkingDirectory directory;
    std::ofstream("BENCH.DAT", std::ios::binary) << dataFileWith(components);
    kavren::FixedClock clock{kavren::ClockReading{2026, 12, 21, 9, 5, 7}};
    kavren::HeldText lines;
    if (kavren::computeFiles({"BENCH.DAT"}, clock, lines) != 0) {
        state.SkipWithError("the run did not end with exit code 0");
        return;
    }
    const std::string report = bytesOf("BENCH.KVL");
    const std::string aggregation = bytesOf("BENCH.AGG");
    std::string data(bytesOf("BENCH.DAT").size() + 1, '\0');
    const auto write = byReplacement ? replaceWhole : writeWhole;

    for (auto _ : state) {
        const int fd = ::open("BENCH.DAT", O_RDONLY | O_CLOEXEC);
        ssize_t got = 0;
        for (ssize_t n; fd >= 0 && (n = ::read(fd, data.data() + got, data.size() - got)) > 0;) {
            got += n;
        }
        benchmark::DoNotOptimize(data);
        if (fd < 0 || ::close(fd) != 0 || !write("BENCH.KVL", report) ||
            !write("BENCH.AGG", aggregation)) {
            state.SkipWithError("file operation failed");
            break;
        }
    }
    state.counters["components"] = components;
}

BENCHMARK(BatchComputationRun)->Arg(992)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputationIoFloor, in_place, false)->Arg(992)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputationIoFloor, by_replacement, true)
    ->Arg(992)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(ComputationRun)
    ->Arg(36)
    ->Arg(124)
    ->Arg(248)
    ->Arg(496)
    ->Arg(992)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
