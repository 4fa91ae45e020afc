/*
 * Keeps the shared state of the outgoing bridge in one function-local static and passes text
 * messages to the host object through it. Awake lists a sender, Instance() caches the first active
 * one listed and makes the host object, and destruction takes the sender out again. Sending makes
 * no host object by itself: until Instance() has run with a working factory, events and reward
 * requests go nowhere.
 */
#include "host/send_msg_android_util.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace facet {
namespace {

using engine::Log;

struct Statics {
    SendMsgAndroidUtil* instance = nullptr;
    std::shared_ptr<HostObject> javaObj;
    HostObjectFactory factory;
    // Senders that woke up and are not destroyed yet, in the order they woke: the lookup of
    // Instance() takes the first active one, as a search of the loaded scenes would.
    std::vector<SendMsgAndroidUtil*> live;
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
        // Replaced only once a non-null object is in hand, so a failed attempt leaves an earlier
        // host object in place.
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
    Statics& s = statics();
    if (s.instance)
        return s.instance;
    for (SendMsgAndroidUtil* sender : s.live)
        if (sender->isActiveAndEnabled()) {
            s.instance = sender;
            break;
        }
    // Runs even when no active sender was found; the cache then stays empty and the next call
    // makes the object again.
    CreateHostObject();
    return s.instance;
}

void SendMsgAndroidUtil::SetHostObjectFactory(HostObjectFactory factory) {
    statics().factory = std::move(factory);
}

HostObject* SendMsgAndroidUtil::javaObj() {
    return statics().javaObj.get();
}

void SendMsgAndroidUtil::ResetStatics() {
    Statics& s = statics();
    // The list of awake senders is kept, so a later Instance() can still find them.
    s.instance = nullptr;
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
    // Leaving before the registration means that a request made without a host keeps no callback.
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
    if (!listed_) {
        statics().live.push_back(this);
        listed_ = true;
    }
}

void SendMsgAndroidUtil::OnDestroy() {
    Unlist();
}

void SendMsgAndroidUtil::Unlist() {
    Statics& s = statics();
    // Without this Instance() would go on returning a destroyed sender.
    if (s.instance == this)
        s.instance = nullptr;
    // Both OnDestroy and the destructor come here; the flag turns the second pass into a no-op.
    if (listed_) {
        std::erase(s.live, this);
        listed_ = false;
    }
}

}  // namespace facet
