#pragma once
// What several benchmarks start from: an offscreen GL context and a sold picture's icon.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/texture.h"

namespace facet::bench {

// An offscreen GL platform of `width` x `height`, or null with the benchmark marked skipped
// (no GL on this machine).
inline std::unique_ptr<engine::Platform> OffscreenOrSkip(benchmark::State& state, int width,
                                                         int height) {
    std::string error;
    auto platform = engine::CreateOffscreenPlatform(width, height, error);
    if (!platform)
        state.SkipWithError(("no offscreen GL: " + error).c_str());
    return platform;
}

// A sold picture's icon as the icon camera sees it: facets of colour on a clear ground,
// 512x512.
inline engine::Texture PictureIcon() {
    engine::Texture icon(512, 512);
    std::vector<engine::Color32>& pixels = icon.MutablePixels();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const int dx = x - 256;
            const int dy = y - 256;
            const auto shade =
                static_cast<uint8_t>(((x / 24) * 37 + (y / 24) * 91 + (x + y) / 40) % 200);
            pixels[static_cast<size_t>(y * 512 + x)] =
                dx * dx + dy * dy < 220 * 220
                    ? engine::Color32{shade, static_cast<uint8_t>(255 - shade), 120, 255}
                    : engine::Color32{0, 0, 0, 0};
        }
    return icon;
}

}  // namespace facet::bench
