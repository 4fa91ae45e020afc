#pragma once
// The interface registry: the root component of the one interface canvas. Every panel, popup
// and tutorial overlay is reached through HUD::Instance(). It is the playing screen (the plain
// objects the game's spine uses, game/play_screen.h) plus the panels. At creation it adapts the
// layout to tall screens; when it starts it builds the chapters screen and hides the tutorial
// overlays.
//
// The panel classes are only declared here: each lives in its own file and registers itself in
// the field of its name when its builder makes it. A field left null means "not in the scene":
// callers treat a missing popup as inactive and a missing panel as a call that does nothing.

#include <utility>
#include <vector>

#include "game/play_screen.h"

namespace facet::engine {
class Animator;
class Camera;
class Canvas;
class CanvasScaler;
class Node;
}  // namespace facet::engine

namespace facet {

class UpgradesPanel;
class DrawModeInfo;
class Bonus;
class BonusPopup;
class SellPicture;
class LevelUpPopup;
class RewardPopup;
class AwayPopup;
class TopPanel;
class StartPage;
class ChaptersScene;
class SettingsPanel;
class ShopPanel;
class ToolsPanel;
class AdPlayOverlay;
class SystemMessage;
class GameCompletedCard;

class HUD : public PlayScreen {
  public:
    HUD() = default;
    HUD(const HUD&) = delete;

    // The one HUD of the scene; null before the canvas exists and after it is gone.
    static HUD* Instance() { return instance_; }

    UpgradesPanel* upgradesPanel = nullptr;
    DrawModeInfo* drawModeInfo = nullptr;
    Bonus* bonus = nullptr;
    BonusPopup* bonusPopup = nullptr;
    SellPicture* sellPicture = nullptr;
    LevelUpPopup* levelUp = nullptr;
    RewardPopup* rewardPopup = nullptr;
    AwayPopup* awayPopup = nullptr;
    TopPanel* topPanel = nullptr;
    StartPage* startPage = nullptr;
    ChaptersScene* chaptersScene = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    ShopPanel* shopPanel = nullptr;
    ToolsPanel* toolsPanel = nullptr;
    AdPlayOverlay* adPlayingOverlay = nullptr;
    SystemMessage* systemMessage = nullptr;
    GameCompletedCard* gameCompleted = nullptr;  // the end of the game

    // Nodes the tall-screen layout moves, set by the builders before the canvas wakes. The
    // sell screen's coins block is listed twice on purpose: it moves twice as far.
    engine::Node* topPanelNode = nullptr;
    engine::Node* sellCoinsAndCrystals = nullptr;
    engine::Node* sellPictureRoot = nullptr;
    engine::Node* tapToPlay = nullptr;

    // Switch the canvas's pointer hit testing off and on: while off no button, tab or area of
    // the interface reacts.
    void DisableTouches();
    void EnableTouches();
    bool TouchesEnabled() const;

    void OnHelpButtonClick();
    void OnHelpPanelClick();
    void OnChaptersButtonClick();
    void UpdateUIForNoAds() {}

    // Screens taller than this (height / width) get the tall layout; exactly 1.8 is not tall.
    static constexpr float kTallScreenRatio = 1.8f;
    static bool IsTallScreen(int width, int height);

    // Registers a panel in its field: `hud->Register(hud->awayPopup, popup)`. Call it where
    // the panel's class is complete (its builder); the HUD then knows the panel's node, so code
    // that only sees the forward declaration can still ask whether the panel is up.
    template <typename T>
    void Register(T*& field, T* component) {
        field = component;
        RememberNode(component, component ? component->node() : nullptr);
    }
    // A registered panel whose node is active in the hierarchy. Null or unregistered: false.
    bool IsUp(const void* component) const;
    // The node of a registered panel, or null.
    engine::Node* NodeOf(const void* component) const;
    using PlayScreen::IsUp;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyTallScreenLayout();
    void RememberNode(const void* component, engine::Node* node);

    std::vector<std::pair<const void*, engine::Node*>> panelNodes_;

    static HUD* instance_;
};

}  // namespace facet
