// What the frame of a sale spends on the sold picture's icon once it is read back: shrinking
// the 512x512 image to the chapters cell's size, encoding it and writing it to a file on the
// game's thread (writer:0, as the sale used to), or handing it to the PNG writer's thread
// (writer:1; the wait for the file is left out of the time, as the game does not wait for it).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench_fixtures.h"
#include "engine/render/png.h"
#include "engine/render/png_file_writer.h"
#include "engine/render/texture.h"
#include "ui/chapters/thumbnail.h"

namespace {

using namespace facet;

void BM_SaveIconOnTheGameThread(benchmark::State& state) {
    const bool handedOver = state.range(0) != 0;
    const engine::Texture icon = bench::PictureIcon();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("facet-bench-icon-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "icon.png";
    engine::PngFileWriter writer;
    for (auto _ : state) {
        engine::Texture read = icon;  // what the read back gives the sale
        if (handedOver) {
            writer.Submit(path, std::move(read), [](engine::Texture full) {
                return thumbnail::Shrunk(full, thumbnail::kStoredPixels);
            });
            state.PauseTiming();
            writer.Wait();
            state.ResumeTiming();
        } else {
            benchmark::DoNotOptimize(engine::WritePngFileAtomically(
                path, thumbnail::Shrunk(read, thumbnail::kStoredPixels)));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveIconOnTheGameThread)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("writer")
    ->Unit(benchmark::kMillisecond);

}  // namespace
