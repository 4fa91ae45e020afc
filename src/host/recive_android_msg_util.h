#pragma once
// The incoming side of the bridge: the host application reports here that the player earned a
// reward. GetAndroidMsg(key) runs the callback the sender registered under that key (the full
// "Reward" + type it was sent with); CustomReward(text) hands a quantity written at the end of
// the text to `rewardAct`.
//
// One receiver lives for the whole run: the first one created keeps its object across scene
// loads, and the copy that comes with a reload of the same scene removes itself.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace facet {

class ReciveAndroidMsgUtil : public engine::Component {
  public:
    ReciveAndroidMsgUtil() = default;
    ~ReciveAndroidMsgUtil() override;
    ReciveAndroidMsgUtil(const ReciveAndroidMsgUtil&) = delete;

    // The cached receiver, else the first active one (may be null).
    static ReciveAndroidMsgUtil* Instance();
    // The scene in which the surviving receiver was created; empty at start.
    static const std::string& mark();
    // Forgets the cached receiver and the scene mark (tests).
    static void ResetStatics();

    // What a custom quantity grants; nothing in the game sets it.
    std::function<void(int)> rewardAct;

    void GetAndroidMsg(std::string_view rewardType);
    void CustomReward(std::string_view text);

    // The host's way in, by method name and one text argument. Unknown methods are refused with
    // a logged error; without a receiver nothing can be granted and that is logged too.
    static bool Dispatch(std::string_view method, std::string_view argument);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Unlist();
    bool listed_ = false;
};

}  // namespace facet
