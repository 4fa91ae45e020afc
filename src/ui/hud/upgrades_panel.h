#pragma once
// The drawing screen's strip of upgrade tracks: for each of the six tracks its current value and
// a buy button with the next level's price, enabled only when the track is offered and
// affordable, and the two booster buttons that ask the host for a rewarded video. A purchase
// saves the player's record at once. The tutorials scroll the strip and lock its scrolling.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace facet {

namespace engine {
class Button;
class Camera;
class Image;
class Node;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class Upgrade;

class UpgradesPanel : public engine::Component {
  public:
    static constexpr float kSpeedVisibleX = -198.0f;
    // The items' dark plates, laid over the strip at this colour's alpha.
    static constexpr engine::Color kPlateColour{0.20f, 0.18f, 0.27f, 0.92f};

    UpgradesPanel() = default;
    UpgradesPanel(const UpgradesPanel&) = default;

    engine::Text* pensValue = nullptr;
    engine::Text* speedValue = nullptr;
    engine::Text* rewardValue = nullptr;
    engine::Text* widthValue = nullptr;
    engine::Text* sellValue = nullptr;
    engine::Text* offlineValue = nullptr;
    engine::Text* pensNextPrice = nullptr;
    engine::Text* speedNextPrice = nullptr;
    engine::Text* rewardNextPrice = nullptr;
    engine::Text* widthNextPrice = nullptr;
    engine::Text* sellNextPrice = nullptr;
    engine::Text* offlineNextPrice = nullptr;
    engine::Button* pensUpgradeButton = nullptr;
    engine::Button* speedUpgradeButton = nullptr;
    engine::Button* rewardUpgradeButton = nullptr;
    engine::Button* widthUpgradeButton = nullptr;
    engine::Button* sellUpgradeButton = nullptr;
    engine::Button* offlineUpgradeButton = nullptr;
    engine::Button* speedBoosterButton = nullptr;
    engine::Image* speedBoosterVideoIcon = nullptr;
    engine::Text* speedBoosterCounter = nullptr;
    engine::Button* moneyBoosterButton = nullptr;
    engine::Image* moneyBoosterVideoIcon = nullptr;
    engine::Text* moneyBoosterCounter = nullptr;
    engine::Node* scroller = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Camera* camera = nullptr;
    // Over the strip on the first picture, where every track is closed by the tutorial.
    engine::Node* lockedNote = nullptr;
    float shownSpeedValue = 0.0f;
    float shownRewardValue = 0.0f;

    void OnPenUpgrade();
    void OnSpeedUpgrade();
    void OnRewardUpgrade();
    void OnWidthUpgrade();
    void OnSellUpgrade();
    void OnOfflineUpgrade();
    // The purchase: false (nothing taken) at the last level or when the money is short.
    bool OnUpgrade(Upgrade& u);
    void OnMoneyBoost();
    void OnSpeedBoost();

    void PlaceScrollerSoPenIsVisible();
    void PlaceScrollerSoSpeedIsVisible();
    void DisableScrolling();
    void EnableScrolling();

    // The value texts as the panel writes them.
    static std::string SellValueText(const Upgrade& sell);
    static std::string OfflineValueText(const Upgrade& offline);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

  private:
    struct Track {
        Upgrade* upgrade;
        engine::Text* value;
        engine::Text* price;
        engine::Button* button;
    };
    // A closed track shows a padlock in place of its coin; one the player cannot afford yet
    // keeps its coin and is only dimmed.
    void ShowLock(const Track& track);
    void UpdateLockedNote();
    void FindElements();
    void WriteTexts(const Track& track);
    void SaveTrack(Upgrade& u);
    Track TrackOf(Upgrade& u) const;
    void UpdateBooster(bool active, const std::string& timer, engine::Image* videoIcon,
                       engine::Text* counter);

    // The strip under the items is opaque and of one colour, so their plates are given the
    // colour they show over it, opaque: the same look without blending every card each frame.
    void MixPlatesOver(engine::Color strip);
    static engine::Color OpaquePlateOver(const engine::Image& plate, engine::Color strip);

    std::vector<engine::Image*> plates_;
    engine::Color platesOver_{0, 0, 0, 0};
    std::function<void()> moneyBoostReward_;
    std::function<void()> speedBoostReward_;
};

}  // namespace facet
