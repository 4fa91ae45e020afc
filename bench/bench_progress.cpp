// Saving and loading a progress record with 1,000 keys: the encode + decode alone, a plain file
// round trip (what the runtime's formatter does through a file stream), and the game's durable
// save (temporary file, flush, rename, backup) followed by a fresh load; what a purchase's save
// costs the frame; and the JSON save tools on large records.
// scripts/bench-mono-ratio times the same record in the runtime's formatter.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/folders.h"
#include "progress/record_file.h"
#include "progress/record_json.h"
#include "progress/record_saver.h"
#include "progress/user_progress.h"
#include "progress/user_progress_codec.h"

namespace {

using facet::UserProgress;
using facet::UserProgressCodec;

// The record the peer's timing mode builds too: keys "picture_<i>" holding i * 7.
UserProgress ThousandKeys() {
    UserProgress r;
    r.PenLevel = 10;
    r.Money = 123456.75;
    for (int i = 0; i < 1000; ++i)
        r.setIntForKey("picture_" + std::to_string(i), i * 7);
    return r;
}

// A fresh folder under the system's temporary folder, removed at the end.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "facet-bench-XXXXXX").string();
        path = ::mkdtemp(templ.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_ProgressEncodeDecode1000Keys(benchmark::State& state) {
    const UserProgress record = ThousandKeys();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto encoded = UserProgressCodec::Encode(record);
        bytes = encoded.size();
        benchmark::DoNotOptimize(UserProgressCodec::Decode(encoded));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProgressEncodeDecode1000Keys);

void BM_ProgressFileRoundTrip1000Keys(benchmark::State& state) {
    const UserProgress record = ThousandKeys();
    BenchFolder folder;
    const auto file = folder.path / "progress5.gd";
    for (auto _ : state) {
        const auto encoded = UserProgressCodec::Encode(record);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(encoded.data()),
                   static_cast<std::streamsize>(encoded.size()));
        benchmark::DoNotOptimize(UserProgressCodec::Decode(facet::RecordFile::ReadAll(file)));
    }
}
BENCHMARK(BM_ProgressFileRoundTrip1000Keys);

void BM_ProgressSaveToDiskAndLoad1000Keys(benchmark::State& state) {
    BenchFolder folder;
    facet::engine::Folders::OverridePersistentData(folder.path);
    UserProgress::ResetInstance();
    UserProgress::Instance() = ThousandKeys();
    for (auto _ : state) {
        if (!UserProgress::Instance().SaveToDisk())
            state.SkipWithError("save failed");
        UserProgress::ResetInstance();
        benchmark::DoNotOptimize(UserProgress::Instance().PenLevel);
    }
    UserProgress::ResetInstance();
    facet::engine::Folders::OverridePersistentData(std::nullopt);
}
BENCHMARK(BM_ProgressSaveToDiskAndLoad1000Keys)->Unit(benchmark::kMicrosecond);

// What a purchase costs the frame: the durable save the game waited for before, and the save
// handed to the writer's thread now (the write itself waited for outside the timing).
void BM_ProgressPurchaseSaveOnTheFrame1000Keys(benchmark::State& state) {
    const bool waited = state.range(0) == 1;
    BenchFolder folder;
    facet::engine::Folders::OverridePersistentData(folder.path);
    UserProgress::ResetInstance();
    UserProgress::Instance() = ThousandKeys();
    for (auto _ : state) {
        ++UserProgress::Instance().PenLevel;
        if (waited) {
            benchmark::DoNotOptimize(UserProgress::Instance().SaveToDisk());
        } else {
            UserProgress::Instance().SaveSoon();
            state.PauseTiming();
            facet::RecordSaver::Instance().Wait();
            state.ResumeTiming();
        }
    }
    UserProgress::ResetInstance();
    facet::engine::Folders::OverridePersistentData(std::nullopt);
}
BENCHMARK(BM_ProgressPurchaseSaveOnTheFrame1000Keys)
    ->ArgName("waited")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// The save tools on a record with `keys` sold counts: `save import` (parse the JSON, write the
// file's bytes) and `save show` (read the file, print the JSON). Linear in the keys: the
// complexity fit says so.
UserProgress ManyKeys(int64_t keys) {
    UserProgress r = ThousandKeys();
    for (int64_t i = 0; i < keys; ++i)
        r.setIntForKey("picture_" + std::to_string(i), static_cast<int32_t>(i));
    return r;
}

void BM_SaveImportJson(benchmark::State& state) {
    const auto bytes = UserProgressCodec::Encode(ManyKeys(state.range(0)));
    const std::string text = facet::RecordJson::FromFile(bytes).dump(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(facet::RecordJson::ToFile(facet::RecordJson::Parse(text)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveImportJson)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SaveShowJson(benchmark::State& state) {
    const auto bytes = UserProgressCodec::Encode(ManyKeys(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(facet::RecordJson::FromFile(bytes).dump(2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveShowJson)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
