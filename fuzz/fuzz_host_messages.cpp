// Host messages are outside input: any text handed to the custom reward or the reward
// notification must end in a grant or a logged refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "host/recive_android_msg_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        facet::engine::Log::SetSink([](facet::engine::Log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    facet::ReciveAndroidMsgUtil receiver;
    long long total = 0;
    receiver.rewardAct = [&total](int n) { total += n; };
    receiver.CustomReward(text);
    receiver.GetAndroidMsg(text);
    return 0;
}
