/*
 * Exercises both directions of the bridge between the game and its host. Outgoing calls on the
 * sender become strings at a recording host, and incoming messages given to the receiver look up
 * reward callbacks by key. The two meet in the sender's dictionary, where a request for type T is
 * registered under "Reward" + T. Each test chooses a recording, failing or absent host before it
 * builds a scene, because the host object is made on demand and then kept in static state. Later
 * tests cover the receiver's custom rewards, its survival across scene loads and its dispatch by
 * method name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "host/load_scene.h"
#include "support/log_capture.h"

namespace facet::test {
namespace {

using Sender = SendMsgAndroidUtil;

TEST_F(BridgeTest, EveryUsageEventSendsItsOwnString) {
    UseRecordingHost();
    BuildScene("Main");
    Sender& s = sender();
    // Pairs each call with the exact string the host must get. ClickPauseBtn(false) and
    // ClickContinueGameBtn share "ContinueGame", so the host cannot tell them apart.
    const std::vector<std::pair<std::function<void()>, std::string>> table = {
        {[&] { s.ClickOpenSettingBtn(true); }, "OpenSetting"},
        {[&] { s.ClickOpenSettingBtn(false); }, "CloseSetting"},
        {[&] { s.ClickStartGameBtn(); }, "StartGame"},
        {[&] { s.ClickPauseBtn(true); }, "PauseGame"},
        {[&] { s.ClickPauseBtn(false); }, "ContinueGame"},
        {[&] { s.ClickContinueGameBtn(); }, "ContinueGame"},
        {[&] { s.ClickQuitCurrentGameBtn(); }, "QuitCurrentGame"},
        {[&] { s.GameOver(); }, "GameOver"},
        {[&] { s.ClickRestartGameBtn(); }, "RestartGame"},
        {[&] { s.ClickExitGameBtn(); }, "ExitGame"},
        {[&] { s.ClickReturnBtn(); }, "ReturnBtn"},
        {[&] { s.ClickHomeBtn(); }, "HomeBtn"},
        {[&] { s.ClickBgMusicBtn(true); }, "OpenBgMusic"},
        {[&] { s.ClickBgMusicBtn(false); }, "CloseBgMusic"},
        {[&] { s.ClickAudioBtn(true); }, "OpenAudio"},
        {[&] { s.ClickAudioBtn(false); }, "CloseAudio"},
        {[&] { s.ClickVibrateBtn(true); }, "OpenVibrate"},
        {[&] { s.ClickVibrateBtn(false); }, "CloseVibrate"},
        {[&] { s.ClickRankBtn(true); }, "OpenRank"},
        {[&] { s.ClickRankBtn(false); }, "CloseRank"},
        {[&] { s.ClickOpenSkinBtn(true); }, "OpenSelectSkin"},
        {[&] { s.ClickOpenSkinBtn(false); }, "CloseSelectSkin"},
        {[&] { s.ClickSelectBtn("Pen3"); }, "ClickPen3"},
        {[&] { s.ClickConfirmBtn(); }, "ConfirmBtn"},
        {[&] { s.ClickCancleBtn(); }, "CancleBtn"},
        {[&] { s.ClickBuyBtn(); }, "BuyBtn"},
        {[&] { s.ClickStoreBtn(); }, "StoreBtn"},
        {[&] { s.ClickSkillUpBtn("Speed"); }, "SkillUpSpeed"},
        {[&] { s.ClickUseSkillBtn(); }, "UseSkillBtn"},
        {[&] { s.ClickOpenUIBtn("ShopPanel", true); }, "OpenShopPanel"},
        {[&] { s.ClickOpenUIBtn("ShowPanel", false); }, "CloseShowPanel"},
        {[&] { s.LoadScene("Game"); }, "LoadGame"},
    };
    for (const auto& [send, expected] : table) {
        // Cleared before each call, so the comparison also fails when a call sends nothing or
        // sends more than one message.
        host->sent.clear();
        send();
        EXPECT_EQ(host->sent, std::vector<std::string>{expected});
    }
}

TEST_F(BridgeTest, AnEmptyRewardTypeIsRefusedAndNothingIsSent) {
    UseRecordingHost();
    BuildScene("Main");
    LogCapture log;
    bool granted = false;
    sender().ClickWatchAdBtn("", [&] { granted = true; });
    EXPECT_TRUE(log.ContainsError("广告类型为空!"));
    EXPECT_TRUE(host->sent.empty());
    // The dictionary is not created until a request is accepted, so null shows that nothing has
    // been registered.
    EXPECT_EQ(sender().actDict(), nullptr);
    // "Reward" is the key that the prefix alone would give, so this proves that the refused
    // callback was not stored under it.
    receiver().GetAndroidMsg("Reward");
    EXPECT_FALSE(granted);
}

TEST_F(BridgeTest, TwoTapsSendTwoRequestsAndEachNotificationGrantsOnce) {
    UseRecordingHost();
    BuildScene("Main");
    int first = 0;
    int second = 0;
    // Both requests share one key. Each is sent to the host, but the second does not replace the
    // callback of the first.
    sender().ClickWatchAdBtn("DoubleSellPicture", [&] { ++first; });
    sender().ClickWatchAdBtn("DoubleSellPicture", [&] { ++second; });
    EXPECT_EQ(host->sent,
              (std::vector<std::string>{"RewardDoubleSellPicture", "RewardDoubleSellPicture"}));

    LogCapture log;
    receiver().GetAndroidMsg("RewardDoubleSellPicture");
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(log.Contains("有参奖励发放!"));
    receiver().GetAndroidMsg("RewardDoubleSellPicture");
    EXPECT_EQ(first, 2);   // the entry stays registered
    EXPECT_EQ(second, 0);  // the first callback of a type is the one that runs
}

TEST_F(BridgeTest, EachRewardTypeOfTheGameGetsItsOwnKey) {
    UseRecordingHost();
    BuildScene("Main");
    std::vector<std::string> granted;
    const std::vector<std::string> types = {
        "DoubleIt",      "DoubleSellPicture", "DoubleMoneyBtn", "DoubleSpeedBtn",
        "OnSuperBundle", "OnPack1",           "OnPack2",        "OnPack3"};
    // Each callback carries its own copy of the type, so granted shows which entry ran and not
    // merely that one did.
    for (const std::string& type : types)
        sender().ClickWatchAdBtn(type, [&granted, type] { granted.push_back(type); });
    // Notified in the order of registration, which lets the result be compared directly with the
    // list of types.
    for (const std::string& type : types)
        receiver().GetAndroidMsg("Reward" + type);
    EXPECT_EQ(granted, types);
    // The bare type is not the key.
    LogCapture log;
    // The lookup needs the full key "RewardOnPack1". A miss is logged and the count below stays at
    // eight.
    receiver().GetAndroidMsg("OnPack1");
    EXPECT_TRUE(log.ContainsError("参数异常或未注册Action:OnPack1"));
    EXPECT_EQ(granted.size(), types.size());
}

TEST_F(BridgeTest, WithoutTheHostObjectNothingIsSentOrRegistered) {
    UseFailingHost();
    BuildScene("Main");
    LogCapture log;
    bool granted = false;
    // A plain usage event must get through a missing host without throwing.
    sender().ClickStartGameBtn();
    sender().ClickWatchAdBtn("DoubleIt", [&] { granted = true; });
    EXPECT_TRUE(log.ContainsError("JavaObject异常"));
    EXPECT_EQ(Sender::javaObj(), nullptr);
    // The request stops before registration when there is no host, so the notification below finds
    // no callback to run.
    EXPECT_EQ(sender().actDict(), nullptr);

    receiver().GetAndroidMsg("RewardDoubleIt");
    EXPECT_FALSE(granted);
    EXPECT_TRUE(log.ContainsError("参数异常或未注册Action:RewardDoubleIt"));
}

TEST_F(BridgeTest, WithoutAnyFactoryTheHostIsMissingToo) {
    BuildScene("Main");
    // Capture begins after the scene is built, so the error found below was logged by the
    // Instance() call and not by loading.
    LogCapture log;
    ASSERT_NE(Sender::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError("JavaObject异常"));
    EXPECT_EQ(Sender::javaObj(), nullptr);
}

TEST_F(BridgeTest, AHostObjectOnceMadeSurvivesALaterFailure) {
    // The first Instance() call makes and stores the host object even though it returns null for
    // want of a sender.
    UseRecordingHost();
    world.CreateNode("Empty");  // no sender: every Instance() makes the host object again
    EXPECT_EQ(Sender::Instance(), nullptr);
    UseFailingHost();
    LogCapture log;
    EXPECT_EQ(Sender::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError("JavaObject异常"));
    // The failed attempt is logged but does not overwrite the stored object, so a working host is
    // not lost to a later error.
    EXPECT_EQ(Sender::javaObj(), host.get());
}

TEST_F(BridgeTest, ANotificationWithoutASenderIsReportedNotRegistered) {
    UseRecordingHost();
    // The scene holds a receiver alone. Without a sender there is no dictionary to search, and
    // that is reported in the same way as an unknown key.
    world.CreateNode("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
    LogCapture log;
    receiver().GetAndroidMsg("RewardDoubleIt");
    EXPECT_TRUE(log.ContainsError("参数异常或未注册Action:RewardDoubleIt"));
}

TEST_F(BridgeTest, RewardsAreLostWithTheirSender) {
    UseRecordingHost();
    BuildScene("Main");
    int granted = 0;
    sender().ClickWatchAdBtn("DoubleIt", [&] { ++granted; });
    // Callbacks belong to the sender that took the request, so replacing it drops them, although
    // the receiver that gets the notification is still the old one.
    BuildScene("Second");  // a new sender; the receiver lives on
    world.Step();
    LogCapture log;
    receiver().GetAndroidMsg("RewardDoubleIt");
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.ContainsError("参数异常或未注册Action:RewardDoubleIt"));
}

TEST_F(BridgeTest, ARewardMayAskForTheNextOne) {
    UseRecordingHost();
    BuildScene("Main");
    int granted = 0;
    sender().ClickWatchAdBtn("OnPack1", [&] {
        ++granted;
        // Registers a new entry while the receiver is still running one from the same dictionary,
        // so the lookup must tolerate a change during the call. The total is 1 + 10 = 11.
        sender().ClickWatchAdBtn("OnPack2", [&] { granted += 10; });
    });
    receiver().GetAndroidMsg("RewardOnPack1");
    receiver().GetAndroidMsg("RewardOnPack2");
    EXPECT_EQ(granted, 11);
}

// An empty optional means that rewardAct must not be called, which differs from a call with 0. An
// empty logged text with error false means that the log must stay empty.
struct CustomCase {
    const char* text;
    std::optional<int> granted;  // what rewardAct receives, if anything
    const char* logged;          // a fragment of the line logged
    bool error;
};

TEST_F(BridgeTest, CustomRewardReadsTheNumberAfterTheLastM) {
    // The number is what follows the last "m", or the whole text if there is none: "gem3m7" gives
    // 7 and "12" gives 12. Nothing after the "m" is logged as a missing amount, while zero is
    // passed over silently. Blanks and one sign are accepted, but "m+-3", fractions and values too
    // large for an int are errors.
    const CustomCase cases[] = {
        {"m5", 5, "自定义:5", false},
        {"12", 12, "自定义:12", false},
        {"m0", std::nullopt, "", false},
        {"m", std::nullopt, "未添加数量", true},
        {"pack5m", std::nullopt, "未添加数量", true},
        {"gem3m7", 7, "自定义:7", false},
        {"m 8 ", 8, "自定义:8", false},
        {"m+4", 4, "自定义:4", false},
        {"m-2", -2, "自定义:-2", false},
        {"m5x", std::nullopt, "m5x", true},
        {"mx5", std::nullopt, "mx5", true},
        {"", std::nullopt, "\"\"", true},
        {"m+-3", std::nullopt, "m+-3", true},
        {"m1.5", std::nullopt, "m1.5", true},
        {"m99999999999", std::nullopt, "m99999999999", true},
    };
    // Custom rewards do not go through the sender's dictionary, so a receiver is enough.
    world.CreateNode("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
    for (const CustomCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> granted;
        // Set anew in each round, because the callback refers to the granted vector of that round.
        receiver().rewardAct = [&](int n) { granted.push_back(n); };
        LogCapture log;
        receiver().CustomReward(c.text);
        if (c.granted)
            EXPECT_EQ(granted, std::vector<int>{*c.granted});
        else
            EXPECT_TRUE(granted.empty());
        // Three outcomes are told apart: an error line, an ordinary line, or no line at all.
        if (c.error)
            EXPECT_TRUE(log.ContainsError(c.logged));
        else if (*c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

// The number is still read and logged when no rewardAct is set, and the unset callback is not
// invoked.
TEST_F(BridgeTest, CustomRewardWithoutARewardActOnlyLogs) {
    world.CreateNode("AndroidReceiver")->AddComponent<ReciveAndroidMsgUtil>();
    LogCapture log;
    receiver().CustomReward("m3");
    EXPECT_TRUE(log.Contains("自定义:3"));
}

TEST_F(BridgeTest, ReloadingTheSceneKeepsTheFirstReceiver) {
    UseRecordingHost();
    BuildScene("Main");
    ReciveAndroidMsgUtil* first = &receiver();
    // The mark holds the name of the scene in which the receiver was set up.
    EXPECT_EQ(ReciveAndroidMsgUtil::mark(), "Main");

    // The second load builds another receiver. The existing one must win, and the newcomer must be
    // gone after the next step.
    BuildScene("Main");
    world.Step();
    EXPECT_EQ(&receiver(), first);
    EXPECT_FALSE(first->isDestroyed());
    // Counts the receivers on root nodes, since Instance() alone would not reveal a duplicate.
    std::size_t receivers = 0;
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        if (world.GetRoot(i)->GetComponent<ReciveAndroidMsgUtil>())
            ++receivers;
    EXPECT_EQ(receivers, 1u);

    // The survivor grants what the new scene's sender registered.
    bool granted = false;
    // The dictionary is found through the current sender, not one remembered from the first scene,
    // so the old receiver can serve new requests.
    sender().ClickWatchAdBtn("DoubleIt", [&] { granted = true; });
    first->GetAndroidMsg("RewardDoubleIt");
    EXPECT_TRUE(granted);
}

TEST_F(BridgeTest, HostMessagesReachTheReceiverByMethodName) {
    UseRecordingHost();
    BuildScene("Main");
    int granted = 0;
    sender().ClickWatchAdBtn("DoubleIt", [&] { ++granted; });
    // Weighted by 100 to keep the two routes apart in one total: 1 from the ad reward plus 100 * 2
    // from "m2" gives 201.
    receiver().rewardAct = [&](int n) { granted += 100 * n; };
    EXPECT_TRUE(ReciveAndroidMsgUtil::Dispatch("GetAndroidMsg", "RewardDoubleIt"));
    EXPECT_TRUE(ReciveAndroidMsgUtil::Dispatch("CustomReward", "m2"));
    EXPECT_EQ(granted, 201);
    LogCapture log;
    // Only known method names are dispatched. Another name returns false and is logged with the
    // name in it.
    EXPECT_FALSE(ReciveAndroidMsgUtil::Dispatch("DeleteEverything", "now"));
    EXPECT_TRUE(log.ContainsError("DeleteEverything"));
}

TEST_F(BridgeTest, TheLoadSceneComponentReportsItsSceneOnceWhenItStarts) {
    UseRecordingHost();
    // Built by hand because the fixture's scene has no LoadScene component.
    world.LoadScene("Main", [](engine::World& w) {
        w.CreateNode("Bridge")->AddComponent<SendMsgAndroidUtil>();
        // The name is set after the component is added but before the first step, which is early
        // enough because the report goes out at the start. "Load" + "Main" gives "LoadMain".
        w.CreateNode("SceneReport")->AddComponent<LoadScene>()->sceneName = "Main";
    });
    world.Step();
    // A second step shows that the report is not repeated on later frames.
    world.Step();
    EXPECT_EQ(host->sent, std::vector<std::string>{"LoadMain"});
}

}  // namespace
}  // namespace facet::test
