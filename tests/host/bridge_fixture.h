#pragma once
// A scene with the two bridge components and a recording host object in place of the host
// application.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "host/host_object.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"

namespace facet::test {

class RecordingHost : public HostObject {
  public:
    void invoke(const std::string& message) override { sent.push_back(message); }
    std::vector<std::string> sent;
};

class BridgeTest : public testing::Test {
  protected:
    BridgeTest() {
        SendMsgAndroidUtil::ResetStatics();
        ReciveAndroidMsgUtil::ResetStatics();
    }
    ~BridgeTest() override {
        SendMsgAndroidUtil::ResetStatics();
        ReciveAndroidMsgUtil::ResetStatics();
    }

    // The host object every request for it gets.
    void UseRecordingHost() {
        SendMsgAndroidUtil::SetHostObjectFactory(
            [host = host](std::string_view) -> std::shared_ptr<HostObject> { return host; });
    }
    void UseFailingHost() {
        SendMsgAndroidUtil::SetHostObjectFactory(
            [](std::string_view) -> std::shared_ptr<HostObject> {
                throw std::runtime_error("class not found");
            });
    }
    // Builds the scene `name` with a sender and a receiver, as the game's scene holds them.
    void BuildScene(const std::string& name) {
        world.LoadScene(name, [](engine::World& w) {
            w.CreateNode("Bridge")->AddComponent<SendMsgAndroidUtil>();
            w.CreateNode("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
        });
    }
    SendMsgAndroidUtil& sender() {
        SendMsgAndroidUtil* s = SendMsgAndroidUtil::Instance();
        if (!s)
            throw std::logic_error("no sender in the scene");
        return *s;
    }
    ReciveAndroidMsgUtil& receiver() {
        ReciveAndroidMsgUtil* r = ReciveAndroidMsgUtil::Instance();
        if (!r)
            throw std::logic_error("no receiver in the scene");
        return *r;
    }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    engine::World world;
};

}  // namespace facet::test
