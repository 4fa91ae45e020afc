// Host services: decoding a downloaded promotion icon, and one rewarded-video round trip
// through the bridge (request, notification, grant).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/jpeg.h"
#include "engine/scene/world.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"

namespace {

using namespace facet;

std::vector<uint8_t> ReadIcon() {
    std::ifstream in(std::filesystem::path(FACET_SOURCE_DIR) / "tests/data/host/icon256.jpg",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DecodeIcon256Jpeg(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ReadIcon();
    for (auto _ : state) {
        // A new texture each pass, so no decode starts with the pixels of the one before.
        engine::Texture texture;
        const engine::PngResult r = engine::DecodeImage(bytes, texture);
        benchmark::DoNotOptimize(r.ok);
        benchmark::DoNotOptimize(texture.pixels().data());
    }
    // Counts the compressed size of the file, not the decoded pixels, so the reported rate is JPEG
    // bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeIcon256Jpeg);

class SilentHost : public HostObject {
  public:
    void invoke(const std::string&) override {}
};

void BM_RewardRoundTrip(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    SendMsgAndroidUtil::ResetStatics();
    ReciveAndroidMsgUtil::ResetStatics();
    auto host = std::make_shared<SilentHost>();
    // The lambda holds its own shared pointer, so every call of the factory returns this same
    // host.
    SendMsgAndroidUtil::SetHostObjectFactory(
        [host](std::string_view) -> std::shared_ptr<HostObject> { return host; });
    {
        // Lives in an inner block so that the world and its two components are destroyed before
        // the statics are reset below.
        engine::World world;
        world.LoadScene("Main", [](engine::World& w) {
            w.CreateNode("Bridge")->AddComponent<SendMsgAndroidUtil>();
            w.CreateNode("Receiver")->AddComponent<ReciveAndroidMsgUtil>();
        });
        int granted = 0;
        for (auto _ : state) {
            // The request comes first, as it brings the callback; the message then names the same
            // placement with "Reward" in front.
            SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("DoubleSellPicture",
                                                            [&] { ++granted; });
            ReciveAndroidMsgUtil::Instance()->GetAndroidMsg("RewardDoubleSellPicture");
        }
        benchmark::DoNotOptimize(granted);
    }
    SendMsgAndroidUtil::ResetStatics();
    ReciveAndroidMsgUtil::ResetStatics();
    engine::Log::SetSink({});
}
BENCHMARK(BM_RewardRoundTrip);

}  // namespace
