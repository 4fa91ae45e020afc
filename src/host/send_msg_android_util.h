#pragma once
// The outgoing side of the bridge to the host application, and the registry of rewards waiting
// for a watched video. One per scene. Usage events become one `invoke(event)` call on the host
// object; a rewarded-video request registers its callback under "Reward" + type and sends that
// key, and the host reports the earned reward later with the same key (ReciveAndroidMsgUtil).
//
// The host object is shared by every scene and made on demand by the installed factory. When
// making it fails, "JavaObject异常" is logged and from then on events and reward requests are
// skipped without a word: no reward can arrive.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/component.h"
#include "host/host_object.h"

namespace facet {

class SendMsgAndroidUtil : public engine::Component {
  public:
    static constexpr const char* JavaClassStr = "com.android.boot.faker.AndroidHelper";
    static constexpr const char* methodNameStr = "invoke";

    using RewardCallback = std::function<void()>;
    using RewardMap = std::unordered_map<std::string, RewardCallback>;

    SendMsgAndroidUtil() = default;
    ~SendMsgAndroidUtil() override;
    // A sender owns its reward registry, which a copy must not share.
    SendMsgAndroidUtil(const SendMsgAndroidUtil&) = delete;

    // The cached sender, else the first active one of the loaded scenes (may be null). Each call
    // that finds the cache empty also makes the host object afresh.
    static SendMsgAndroidUtil* Instance();
    // How the host object is made; without a factory making it fails (there is no host).
    static void SetHostObjectFactory(HostObjectFactory factory);
    // The host object, or null while making it has failed.
    static HostObject* javaObj();
    // Back to the state at start: no sender cached, no host object, no factory (tests).
    static void ResetStatics();

    // ---- usage events ----
    void ClickOpenSettingBtn(bool isOpen) { Send(isOpen ? "OpenSetting" : "CloseSetting"); }
    void ClickStartGameBtn() { Send("StartGame"); }
    void ClickPauseBtn(bool isPause) { Send(isPause ? "PauseGame" : "ContinueGame"); }
    void ClickContinueGameBtn() { Send("ContinueGame"); }
    void ClickQuitCurrentGameBtn() { Send("QuitCurrentGame"); }
    void GameOver() { Send("GameOver"); }
    void ClickRestartGameBtn() { Send("RestartGame"); }
    void ClickExitGameBtn() { Send("ExitGame"); }
    void ClickReturnBtn() { Send("ReturnBtn"); }
    void ClickHomeBtn() { Send("HomeBtn"); }
    void ClickBgMusicBtn(bool isOpen) { Send(isOpen ? "OpenBgMusic" : "CloseBgMusic"); }
    void ClickAudioBtn(bool isOpen) { Send(isOpen ? "OpenAudio" : "CloseAudio"); }
    void ClickVibrateBtn(bool isOpen) { Send(isOpen ? "OpenVibrate" : "CloseVibrate"); }
    void ClickRankBtn(bool isOpen) { Send(isOpen ? "OpenRank" : "CloseRank"); }
    void ClickOpenSkinBtn(bool isOpen) { Send(isOpen ? "OpenSelectSkin" : "CloseSelectSkin"); }
    void ClickSelectBtn(std::string_view btnName) { Send("Click" + std::string(btnName)); }
    void ClickConfirmBtn() { Send("ConfirmBtn"); }
    void ClickCancleBtn() { Send("CancleBtn"); }
    void ClickBuyBtn() { Send("BuyBtn"); }
    void ClickStoreBtn() { Send("StoreBtn"); }
    void ClickSkillUpBtn(std::string_view skillName) { Send("SkillUp" + std::string(skillName)); }
    void ClickUseSkillBtn() { Send("UseSkillBtn"); }
    void ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
        Send((isOpen ? "Open" : "Close") + std::string(uiName));
    }
    void LoadScene(std::string_view sceneName) { Send("Load" + std::string(sceneName)); }

    // ---- rewarded videos ----
    // Asks the host for a video for `adType`. The first callback registered for a type is the
    // one that runs for it for the life of this sender; later calls only send the request again.
    void ClickWatchAdBtn(std::string_view adType, RewardCallback callback);
    // The registry; null until the first request was registered.
    const RewardMap* actDict() const { return actDict_.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Send(const std::string& message);
    void Unlist();

    std::unique_ptr<RewardMap> actDict_;
    bool listed_ = false;
};

}  // namespace facet
