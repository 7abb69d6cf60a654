// The whole computation run: read the data file, estimate, write the report and the
// aggregation file to a temporary directory, screen output to the scripted device.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "compute/run_computation.h"
#include "console/console.h"
#include "console/scripted_device.h"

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

BENCHMARK(ComputationRun)
    ->Arg(36)
    ->Arg(124)
    ->Arg(248)
    ->Arg(496)
    ->Arg(992)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
