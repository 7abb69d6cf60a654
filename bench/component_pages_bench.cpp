// The component pages on the scripted device: listing one page of eight rows, and a walk
// from page 1 to page 124 with PageDown through the pages' own key handling.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/scripted_device.h"
#include "editor/component_page_display.h"
#include "editor/component_pages.h"
#include "editor/edit_frame.h"

namespace {

// Every slot filled with typed-looking texts.
std::unique_ptr<kavren::ComponentTable> fullTable() {
    auto table = std::make_unique<kavren::ComponentTable>();
    for (std::size_t slot = 0; slot < kavren::MaxComponents; ++slot) {
        auto component = std::make_unique<kavren::Component>();
        component->name = "Component number " + std::to_string(slot + 1);
        component->minimum = std::to_string(slot % 17) + ".25";
        component->mode = std::to_string(slot % 17 + 3) + ".5";
        component->maximum = "1.5E" + std::to_string(slot % 9);
        (*table)[slot] = std::move(component);
    }
    return table;
}

void ListOneComponentPage(benchmark::State& state) {
    const auto table = fullTable();
    kavren::ScriptedDevice device;
    kavren::Console console(device);
    kavren::drawEditFrame(console, "BENCH.DAT");
    kavren::showComponentHeading(console, "kEUR");
    int pageStart = 1;
    for (auto _ : state) {
        kavren::listComponentPage(console, *table, pageStart);
        console.flush();  // as before every key read
        pageStart = pageStart == kavren::LastPageStart ? 1 : pageStart + 8;
    }
    benchmark::DoNotOptimize(device.lastShown());
}
BENCHMARK(ListOneComponentPage);

// Each item is one page change: the key read, the row left, the new page listed and shown.
void WalkAllPagesWithPageDown(benchmark::State& state) {
    const auto table = fullTable();
    kavren::ScriptedDevice device;
    kavren::Console console(device);
    kavren::drawEditFrame(console, "BENCH.DAT");
    constexpr int PageChanges = 123;  // page 1 to page 124
    for (auto _ : state) {
        state.PauseTiming();
        for (int page = 0; page < PageChanges; ++page) {
            device.pressExtended(kavren::ScanCode::PageDown);
        }
        device.press(kavren::KeyCode::Escape);
        state.ResumeTiming();
        const kavren::NextPage nextPage =
            kavren::editComponentPages(console, *table, "BENCH.DAT", "kEUR");
        benchmark::DoNotOptimize(nextPage);
    }
    state.SetItemsProcessed(state.iterations() * PageChanges);
    state.counters["per_page_change"] =
        benchmark::Counter(static_cast<double>(state.iterations() * PageChanges),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WalkAllPagesWithPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
