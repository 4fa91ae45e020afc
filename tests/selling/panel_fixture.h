/*
 * The constructor puts folders, clock, screen size and random seed at known values before a test
 * body runs, and the destructor clears up once the scene is gone. A derived test calls BuildScene,
 * then moves time with Frames or Seconds. What the code under test sends out gathers in two lists,
 * host->sent and effects, which Requests and Effects count by exact match. Reward works the other
 * way and feeds a message in through the receiving bridge, a component that BuildScene adds.
 */
#pragma once
// A small scene for the panels' tests: a game controller (for its delayed calls), the bridge to
// a recording host, and fresh records, catalogue and upgrades in a temporary data folder. The
// interface effects played are recorded by name. Frames run on a fixed step of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/drawing_context.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/render/graphics.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/host_object.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"

namespace facet::test {

// Both the engine's fixed step and the divisor in Seconds, so a time asked for by a test matches
// the time the engine counts.
inline constexpr float kStep = 1.0f / 60.0f;

// Keeps outgoing messages in order and answers none of them; a test that needs the host's reply
// calls Reward itself.
class RecordingHost : public HostObject {
  public:
    void invoke(const std::string& message) override { sent.push_back(message); }
    std::vector<std::string> sent;
};

class PanelTest : public testing::Test {
  protected:
    PanelTest() {
        // The data folder and resource root are set before the singletons are reset, so whatever
        // loads afresh from here on finds the temporary folder.
        engine::Folders::OverridePersistentData(dir_.path());
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
        ResetSingletons();
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        engine::Graphics::SetScreenSize(540, 960);
        engine::Random::Global().Seed(11);
        // Set after ResetSingletons, which resets this class's statics. The factory ignores the
        // name it is given and hands out the one shared recorder, so messages end in a single
        // list.
        SendMsgAndroidUtil::SetHostObjectFactory(
            [host = host](std::string_view) -> std::shared_ptr<HostObject> { return host; });
    }
    ~PanelTest() override {
        // The scene goes first, while the singletons its components may use are still there. The
        // folder override is dropped before dir_ itself is destroyed, since members outlive the
        // destructor's body.
        world_.reset();
        ResetSingletons();
        engine::Time::Reset();
        engine::Resources::SetRoot(previousRoot_);
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    // Run at both ends of a test, so that state neither comes in from an earlier test nor leaks
    // into the next.
    static void ResetSingletons() {
        SendMsgAndroidUtil::ResetStatics();
        ReciveAndroidMsgUtil::ResetStatics();
        SceneServices::Reset();
        DrawingContext::Reset();
        CatalogueSeams::Reset();
        Decorators::ResetInstance();
        Chapters::ResetInstance();
        Upgrades::ResetInstance();
        AnalyticsProgress::ResetInstance();
        UserProgress::ResetInstance();
        AdsManager::ResetInstance();
    }

    // Builds the scene: the controller and bridge first, then what `build` adds, as one scene.
    template <typename Build>
    void BuildScene(Build build) {
        world_ = std::make_unique<engine::World>();
        {
            engine::World::BuildScope scope(*world_);
            controller_ = world_->CreateNode("GameController")->AddComponent<GameController>();
            engine::Node* bridge = world_->CreateNode("Bridge");
            bridge->AddComponent<SendMsgAndroidUtil>();
            bridge->AddComponent<ReciveAndroidMsgUtil>();
            build(*world_);
        }
        // Installed after `build` has run, so effects are recorded from the first frame on, by
        // name only.
        SceneServices::Current().playEffect =
            [this](std::string_view name, engine::RectTransform*) { effects.emplace_back(name); };
        // One frame has already passed when BuildScene returns.
        world_->Step();
    }

    // A popup root with its child "Content" and an animator with the popup pattern's states.
    static engine::Node* PopupRoot(engine::World& w, std::string name) {
        engine::Node* root = w.CreateNode(std::move(name));
        root->AddComponent<engine::RectTransform>();
        root->CreateChild("Content")->AddComponent<engine::RectTransform>();
        auto* animator = root->AddComponent<engine::Animator>();
        // Only the names and lengths are filled in, with no motion; 0.25 s is 15 frames at kStep.
        for (const char* state : {"popup_show", "popup_hide"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = state;
            clip->length = 0.25f;
            animator->AddState(state, clip);
        }
        return root;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world_->Step();
    }
    // The added half rounds to the nearest frame: 0.65 s gives 39. Plain truncation could lose a
    // frame when the float quotient lands just under a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    // The host reports the watched video for `adType`.
    static void Reward(const std::string& adType) {
        ReciveAndroidMsgUtil::Instance()->GetAndroidMsg("Reward" + adType);
    }
    int Requests(const std::string& adType) const {
        int n = 0;
        for (const std::string& m : host->sent)
            n += m == "Reward" + adType ? 1 : 0;
        return n;
    }
    int Effects(const std::string& name) const {
        int n = 0;
        for (const std::string& e : effects)
            n += e == name ? 1 : 0;
        return n;
    }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::vector<std::string> effects;
    std::unique_ptr<engine::World> world_;
    // Owned by world_; null until BuildScene has run.
    GameController* controller_ = nullptr;
    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
    std::filesystem::path previousRoot_;
};

}  // namespace facet::test
