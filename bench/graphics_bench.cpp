// Encoding the graphics screen for the terminal: the triangle picture (and, as the worst
// case, a screen full of colours) as one sixel image, as one image of the kitty graphics
// protocol and as braille text, with the bytes each sends.
#include <benchmark/benchmark.h>

#include "graphics/braille_picture.h"
#include "graphics/graphics_screen.h"
#include "graphics/kitty_image.h"
#include "graphics/prepare_graphics.h"
#include "graphics/sixel_image.h"
#include "support/triangle_picture.h"
#include "terminal/kitty_form.h"
#include "terminal/sixel_form.h"

namespace {

kavren::GraphicsScreen triangle() {
    kavren::GraphicsScreen screen;
    kavren::prepareGraphics(screen);
    screen.open(kavren::CgaMode2);
    kavren::test::drawTrianglePicture(screen);
    return screen;
}

// Every pixel set, colours changing every few pixels: the most a picture can cost.
kavren::GraphicsScreen busy() {
    kavren::GraphicsScreen screen;
    kavren::prepareGraphics(screen);
    screen.open(kavren::CgaMode2);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; x += 3) {
            screen.line(x, y, x + 1, y);  // colour 3, gaps of one pixel
        }
    }
    return screen;
}

// The sixel image as the terminal device sends it, for a cell of width x height pixels.
void sixel(benchmark::State& state, kavren::GraphicsScreen (*picture)()) {
    const kavren::GraphicsScreen screen = picture();
    const kavren::CellSize cell{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const kavren::CellSize size = kavren::sixelImageSize(cell, 25);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = kavren::sixelScreenBytes(screen.framebuffer(), size);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
}

// The kitty image as the terminal device sends it: 320 x 200 pixels that the terminal
// stretches over the 80 x 25 cells.
void kitty(benchmark::State& state, kavren::GraphicsScreen (*picture)()) {
    const kavren::GraphicsScreen screen = picture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = kavren::kittyScreenBytes(screen.framebuffer());
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void braille(benchmark::State& state, kavren::GraphicsScreen (*picture)()) {
    const kavren::GraphicsScreen screen = picture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text =
            kavren::brailleText(kavren::braillePicture(screen.framebuffer(), screen.texts()));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(sixel, triangle, triangle)
    ->Args({4, 8})
    ->Args({6, 13})
    ->Args({8, 16})
    ->Args({10, 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sixel, busy, busy)->Args({4, 8})->Args({8, 16})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(kitty, triangle, triangle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(kitty, busy, busy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(braille, triangle, triangle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(braille, busy, busy)->Unit(benchmark::kMicrosecond);

}  // namespace
