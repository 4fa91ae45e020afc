/*
 * Receives messages from the host by method name and grants the rewards they stand for. Dispatch
 * picks the live receiver through Instance and calls GetAndroidMsg, which runs the callback
 * registered under the key with SendMsgAndroidUtil, or CustomReward, which passes a number to
 * rewardAct. Awake lists a receiver or destroys it as a duplicate, and Unlist removes it again.
 * The receivers share one Statics object holding the cached instance, the scene mark and the live
 * list.
 */
#include "host/recive_android_msg_util.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "host/send_msg_android_util.h"

namespace facet {
namespace {

using engine::Log;

struct Statics {
    ReciveAndroidMsgUtil* instance = nullptr;
    // Unset until the first receiver woke: a world whose scene has no name yet must not take
    // its first receiver for a copy.
    std::optional<std::string> mark;
    std::vector<ReciveAndroidMsgUtil*> live;
};

Statics& statics() {
    // Built on first use, so it is ready whichever caller comes first.
    static Statics s;
    return s;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer with optional surrounding blanks and sign, nothing else; false when the
// text is not one or does not fit in an int.
bool ParseDecimal(std::string_view text, int& out) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand. The digit
    // test after it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return false;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12x", fails through ptr; empty text and a number too big for an int
    // fail through ec. `out` is then left untouched.
    if (ec != std::errc{} || ptr != end)
        return false;
    out = value;
    return true;
}

}  // namespace

ReciveAndroidMsgUtil::~ReciveAndroidMsgUtil() {
    Unlist();
}

ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
    Statics& s = statics();
    // A cached receiver is returned without checking again that it is active; it stays until
    // Unlist or ResetStatics clears it.
    if (s.instance)
        return s.instance;
    for (ReciveAndroidMsgUtil* receiver : s.live)
        if (receiver->isActiveAndEnabled()) {
            s.instance = receiver;
            break;
        }
    return s.instance;
}

const std::string& ReciveAndroidMsgUtil::mark() {
    static const std::string none;
    const auto& mark = statics().mark;
    return mark ? *mark : none;
}

// The live list is kept, so receivers that already woke can still be found by Instance.
void ReciveAndroidMsgUtil::ResetStatics() {
    statics().instance = nullptr;
    statics().mark.reset();
}

void ReciveAndroidMsgUtil::GetAndroidMsg(std::string_view rewardType) {
    SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance();
    const SendMsgAndroidUtil::RewardMap* registry = sender ? sender->actDict() : nullptr;
    const std::string key(rewardType);
    const auto entry =
        registry ? registry->find(key) : SendMsgAndroidUtil::RewardMap::const_iterator{};
    // Without a registry, `entry` is a default iterator that must not be compared; the first test
    // ends the condition before that happens.
    if (!registry || entry == registry->end()) {
        Log::Error("参数异常或未注册Action:{}", key);
        return;
    }
    // A copy, so that a reward that registers further rewards cannot pull it from under us.
    const SendMsgAndroidUtil::RewardCallback grant = entry->second;
    if (grant)
        grant();
    Log::Info("有参奖励发放!");
}

void ReciveAndroidMsgUtil::CustomReward(std::string_view text) {
    // The number follows the last 'm': in "gem25" that is index 2, so parsing starts at 3 and
    // gives 25. Text without an 'm' is parsed as a whole, and text ending in 'm' has no amount.
    const std::size_t lastM = text.rfind('m');
    const std::size_t start = lastM == std::string_view::npos ? 0 : lastM + 1;
    if (lastM != std::string_view::npos && start == text.size()) {
        Log::Error("未添加数量");
        return;
    }
    int n = 0;
    if (!ParseDecimal(text.substr(start), n)) {
        Log::Error("CustomReward: \"{}\" does not end in a whole number; message dropped", text);
        return;
    }
    if (n == 0)
        return;
    if (rewardAct)
        rewardAct(n);
    Log::Info("自定义:{}", n);
}

bool ReciveAndroidMsgUtil::Dispatch(std::string_view method, std::string_view argument) {
    // Tested before the receiver is looked up, so a wrong method name is reported as such even in
    // a scene without a receiver.
    const bool known = method == "GetAndroidMsg" || method == "CustomReward";
    if (!known) {
        Log::Error("host message {}(\"{}\"): no such method on the receiver", method, argument);
        return false;
    }
    ReciveAndroidMsgUtil* receiver = Instance();
    if (!receiver) {
        Log::Error("host message {}(\"{}\"): no receiver in the scene", method, argument);
        return false;
    }
    if (method == "GetAndroidMsg")
        receiver->GetAndroidMsg(argument);
    else
        receiver->CustomReward(argument);
    // True means the message reached a receiver, not that a reward was granted: an unregistered
    // key also ends here.
    return true;
}

void ReciveAndroidMsgUtil::Awake() {
    Statics& s = statics();
    const std::string& scene = world().activeSceneName();
    // A receiver counts as a duplicate when the previous one to wake saw the same active scene
    // name. It returns before being listed, so Instance cannot hand it out.
    const bool duplicate = s.mark && *s.mark == scene;
    s.mark = scene;
    if (duplicate) {
        world().Destroy(node());
        return;
    }
    // Keeps the node across scene changes, so a reward arriving later still finds its receiver.
    world().DontDestroyOnLoad(node());
    s.live.push_back(this);
    listed_ = true;
}

void ReciveAndroidMsgUtil::OnDestroy() {
    Unlist();
}

// Runs from both OnDestroy and the destructor; listed_ makes the second run harmless and spares a
// duplicate the search.
void ReciveAndroidMsgUtil::Unlist() {
    Statics& s = statics();
    if (s.instance == this)
        s.instance = nullptr;
    if (listed_) {
        std::erase(s.live, this);
        listed_ = false;
    }
}

}  // namespace facet
