// What a label costs: reading the shipped text files, translating a key, filling parameters.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/l10n/localization.h"
#include "engine/l10n/localization_table.h"
#include "engine/l10n/localized_text.h"
#include "engine/l10n/text_template.h"

namespace {

// Measures the steps a translated label goes through, separately and together. The shipped files
// are read whole into strings before timing starts; one benchmark parses such a string, one fills
// a template from fixed parameters, and the last drives a label through the shared localization
// object. That object is reset before and after use, so its table and language do not carry over
// to other benchmarks.
std::string ShippedTexts(const char* code) {
    std::ifstream in(std::string(FACET_SOURCE_DIR) + "/resources/Localization/" + code + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ParseShippedChineseTexts(benchmark::State& state) {
    const std::string text = ShippedTexts("zh");
    for (auto _ : state)
        benchmark::DoNotOptimize(facet::engine::ParseLocalizationTable(text, "zh.txt"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedChineseTexts);

void BM_FillTemplate(benchmark::State& state) {
    const facet::engine::TextParameters parameters{{"n1", "3"}, {"n2", "5"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(facet::engine::FillTemplate("{n1} / {n2} pieces", parameters));
}
BENCHMARK(BM_FillTemplate);

// A label whose parameter changes every frame (a money text), translated and filled each time.
void BM_LabelParameterChange(benchmark::State& state) {
    auto& l10n = facet::engine::Localization::Instance();
    l10n.Reset();
    // The table is moved out of the parse result on the next line, so the parse has to have
    // succeeded.
    auto parsed = facet::engine::ParseLocalizationTable(ShippedTexts("en"), "en.txt");
    l10n.SetTable("en", std::move(*parsed.table));
    l10n.SetLanguage("en");
    facet::engine::LocalizedText label;
    label.SetKey("SELL_PRICE");
    int price = 0;
    for (auto _ : state) {
        // The price goes up before it is written, giving "1", "2", "3" and so on, so no pass sets
        // the text already in place.
        label.SetParameter("price", std::to_string(++price));
        benchmark::DoNotOptimize(label.text());
    }
    l10n.Reset();
}
BENCHMARK(BM_LabelParameterChange);

}  // namespace
