#include "host/send_msg_android_util.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "host/live_components.h"

namespace facet {
namespace {

using engine::Log;

struct Statics {
    LiveComponents<SendMsgAndroidUtil> senders;
    std::shared_ptr<HostObject> javaObj;
    HostObjectFactory factory;
};

Statics& statics() {
    static Statics s;
    return s;
}

// The one place where a failure is caught: the host application may be missing altogether.
void CreateHostObject() {
    Statics& s = statics();
    try {
        if (!s.factory)
            throw std::runtime_error("no host application on this platform");
        std::shared_ptr<HostObject> made = s.factory(SendMsgAndroidUtil::JavaClassStr);
        if (!made)
            throw std::runtime_error("the host application gave no object");
        s.javaObj = std::move(made);
    } catch (const std::exception& e) {
        Log::Error("JavaObject异常");
        Log::Info("host object {}: {}", SendMsgAndroidUtil::JavaClassStr, e.what());
    }
}

}  // namespace

SendMsgAndroidUtil::~SendMsgAndroidUtil() {
    Unlist();
}

SendMsgAndroidUtil* SendMsgAndroidUtil::Instance() {
    LiveComponents<SendMsgAndroidUtil>& senders = statics().senders;
    if (SendMsgAndroidUtil* cached = senders.cached())
        return cached;
    SendMsgAndroidUtil* found = senders.Find();
    CreateHostObject();
    return found;
}

void SendMsgAndroidUtil::SetHostObjectFactory(HostObjectFactory factory) {
    statics().factory = std::move(factory);
}

HostObject* SendMsgAndroidUtil::javaObj() {
    return statics().javaObj.get();
}

void SendMsgAndroidUtil::ResetStatics() {
    Statics& s = statics();
    s.senders.ForgetCached();
    s.javaObj.reset();
    s.factory = nullptr;
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, RewardCallback callback) {
    if (adType.empty()) {
        Log::Error("广告类型为空!");
        return;
    }
    const std::string key = "Reward" + std::string(adType);
    HostObject* host = javaObj();
    if (!host)
        return;
    if (!actDict_)
        actDict_ = std::make_unique<RewardMap>();
    actDict_->try_emplace(key, std::move(callback));
    host->invoke(key);
}

void SendMsgAndroidUtil::Send(const std::string& message) {
    if (HostObject* host = javaObj())
        host->invoke(message);
}

void SendMsgAndroidUtil::Awake() {
    statics().senders.Add(this);
}

void SendMsgAndroidUtil::OnDestroy() {
    Unlist();
}

void SendMsgAndroidUtil::Unlist() {
    statics().senders.Remove(this);
}

}  // namespace facet
