// Number texts against the C library's nearest equivalents, on the same inputs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "number/parse_real.h"

namespace {

using kavren::Real;

// Reals from 1e-12 to 1e12, about half of them in formatNumber's fixed range.
std::vector<Real> sampleReals() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::vector<Real> values;
    for (int i = 0; i < 1024; ++i) {
        const double size = std::pow(10.0, exponent(random));
        values.push_back(Real::fromDouble(random() % 2 == 0 ? size : -size));
    }
    return values;
}

// The aggregation file's texts, as written by the exponent form.
std::vector<std::string> exponentTexts() {
    std::vector<std::string> texts;
    for (Real x : sampleReals()) {
        texts.push_back(kavren::exponentForm(x, 16));
    }
    return texts;
}

// Short texts as a user types them into a component's fields.
std::vector<std::string> typedTexts() {
    std::mt19937_64 random(7);
    std::vector<std::string> texts;
    char text[32];
    for (int i = 0; i < 1024; ++i) {
        const int whole = static_cast<int>(random() % 100000);
        const int part = static_cast<int>(random() % 1000);
        switch (i % 3) {
            case 0:
                std::snprintf(text, sizeof text, "%d", whole);
                break;
            case 1:
                std::snprintf(text, sizeof text, "%d.%d", whole % 1000, part % 100);
                break;
            default:
                std::snprintf(text, sizeof text, "%d.%dE%d", whole % 10, part,
                              static_cast<int>(random() % 13) - 6);
        }
        texts.emplace_back(text);
    }
    return texts;
}

void BM_FormatNumber(benchmark::State& state) {
    const std::vector<Real> values = sampleReals();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = kavren::formatNumber(values[i++ % values.size()], 7);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ExponentForm16(benchmark::State& state) {
    const std::vector<Real> values = sampleReals();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = kavren::exponentForm(values[i++ % values.size()], 16);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ExponentForm16);

void BM_SnprintfE11(benchmark::State& state) {
    const std::vector<Real> values = sampleReals();
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%.11e", values[i++ % values.size()].toDouble());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SnprintfE11);

void BM_ParseRealExponentTexts(benchmark::State& state) {
    const std::vector<std::string> texts = exponentTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        kavren::ParsedReal parsed = kavren::parseReal(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseRealExponentTexts);

void BM_StrtodExponentTexts(benchmark::State& state) {
    const std::vector<std::string> texts = exponentTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        double value = std::strtod(texts[i++ % texts.size()].c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StrtodExponentTexts);

void BM_ParseRealTypedTexts(benchmark::State& state) {
    const std::vector<std::string> texts = typedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        kavren::ParsedReal parsed = kavren::parseReal(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseRealTypedTexts);

void BM_StrtodTypedTexts(benchmark::State& state) {
    const std::vector<std::string> texts = typedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        double value = std::strtod(texts[i++ % texts.size()].c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StrtodTypedTexts);

}  // namespace
