// The money texts are rebuilt for the coin counter and every price label; the catalogue is
// built once at start-up.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "catalogue/chapters.h"
#include "economy/money_text.h"
#include "engine/core/number_format.h"
#include "engine/device/folders.h"

namespace {

// Times three pieces of text and catalogue work apart from each other: short money strings,
// grouped whole numbers and building the chapters from their config text. The first two change the
// value after each call, so successive calls format different numbers.
void BM_MoneyStringShort(benchmark::State& state) {
    double value = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(facet::Utils::getMoneyStringShort(value));
        // Grows by 37 percent a pass, 1.0, 1.37, 1.8769 and so on, and starts again at 1.0 after
        // about 118 passes, so the calls run through every size up to 1e16.
        value = value < 1e16 ? value * 1.37 : 1.0;
    }
}
BENCHMARK(BM_MoneyStringShort);

void BM_GroupedWholeNumber(benchmark::State& state) {
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(facet::engine::NumberFormat::FormatCustom(value, "##,#"));
        value += 17.0;
    }
}
BENCHMARK(BM_GroupedWholeNumber);

void BM_BuildCatalogue(benchmark::State& state) {
    facet::engine::Folders::OverridePersistentData("/nonexistent/facet-bench");
    std::ifstream in(std::string(FACET_SOURCE_DIR) + "/resources/Configs/chapters.config");
    std::stringstream text;
    text << in.rdbuf();
    // Read once, ahead of the loop, so disk access stays out of the time.
    const std::string config = text.str();
    for (auto _ : state)
        benchmark::DoNotOptimize(facet::Chapters(config));
}
BENCHMARK(BM_BuildCatalogue);

}  // namespace
