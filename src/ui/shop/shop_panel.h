#pragma once
// The slide-in shop: three crystal packs and the super bundle, each granted when the host
// reports a watched video, a remove-ads item that is shown but does nothing, and the badge on
// the shop button that draws the player here once.

#include <array>
#include <string_view>

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace facet::engine

namespace facet {

class ShopPanel : public engine::Component {
  public:
    static constexpr int kPack1Crystals = 240;
    static constexpr int kPack2Crystals = 720;
    static constexpr int kPack3Crystals = 1340;
    static constexpr std::array<std::string_view, 5> kSuperBundlePigments = {
        "rainbow", "frankish", "kingdom_gold", "grape_purple", "jade_green"};

    ShopPanel() = default;
    ShopPanel(const ShopPanel&) = delete;

    engine::Node* icon = nullptr;
    engine::Node* iconOpened = nullptr;
    engine::Node* notification = nullptr;
    engine::Image* noads = nullptr;  // carries its own animator
    engine::Node* noads_buy = nullptr;
    engine::Text* noads_title = nullptr;
    engine::Image* superBundle = nullptr;
    engine::Node* superBundle_buy = nullptr;
    engine::Text* superBundle_title = nullptr;
    engine::Text* superBundlePrice = nullptr;
    engine::Text* removeAdsPrice = nullptr;
    engine::Text* pack1Price = nullptr;
    engine::Text* pack2Price = nullptr;
    engine::Text* pack3Price = nullptr;
    engine::Text* pack1Value = nullptr;
    engine::Text* pack2Value = nullptr;
    engine::Text* pack3Value = nullptr;

    bool isOpen() const { return _isOpen; }
    // The badge's rule for the current picture.
    bool BadgeShown() const;

    void OnOpenClick();
    void OnCloseClick();
    void OnShowOrHide();
    void OnSuperBundle();
    void OnPack1();
    void OnPack2();
    void OnPack3();
    void OnRemoveAds() {}
    void OnSuperBundleBought();
    void OnPack1Bought() { AddCrystalsAndClose(kPack1Crystals); }
    void OnPack2Bought() { AddCrystalsAndClose(kPack2Crystals); }
    void OnPack3Bought() { AddCrystalsAndClose(kPack3Crystals); }
    void OnRemoveAdsBought();

  protected:
    void Start() override;
    void Update() override;

  private:
    void AddCrystalsAndClose(int crystals);
    void AskForVideo(std::string_view offer, void (ShopPanel::*grant)());
    engine::Animator* Anim() const;
    engine::Animator* NoAdsAnim() const;

    bool _isOpen = false;
    bool badgeShown_ = false;  // the badge's pulse starts when it appears
};

}  // namespace facet
