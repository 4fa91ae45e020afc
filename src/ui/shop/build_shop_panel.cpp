/*
 * Builds the shop's node tree and wires it to a ShopPanel. MakeOffer lays out one row and returns
 * its parts; BuildShopPanel stores those ShopPanel needs in its fields and binds each buy button
 * to a handler. Price and pack value labels are made empty, as ShopPanel::Start writes their text.
 * The animation states added here are played by name from ShopPanel, so both sides must use the
 * same strings.
 */
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/common/panel_kit.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/shop/shop_builders.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_panel_nodes.h"

namespace facet::scene {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimProperty;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using ui::Place;

namespace {

constexpr Vec2 kPanelSize{1040.0f, 1280.0f};

// Scales from 1 to 1 + amount at half the period and back, so the loop's ends meet without a jump:
// 0.06 over 0.8 s gives 1.06 at 0.4 s and 1 again at 0.8 s.
std::shared_ptr<AnimationClip> PulseClip(const char* name, const char* path, float amount,
                                         float period) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = period;
    clip->loop = true;
    const Vec3 big{1.0f + amount, 1.0f + amount, 1.0f};
    clip->tracks.push_back(
        AnimationTrack::Vector(path, AnimProperty::LocalScale,
                               {{0.0f, Vec3::One()}, {period * 0.5f, big}, {period, Vec3::One()}}));
    return clip;
}

// Handles only: copying or dropping an Offer leaves the row's nodes in place.
struct Offer {
    engine::Image* plate = nullptr;
    engine::Text* title = nullptr;
    engine::Text* price = nullptr;
    Node* buy = nullptr;
};

// The plate node takes the row's name and the button takes kBuy, which is what paths such as
// kPack1BuyPath are joined from; a rename or an extra level between them breaks those paths.
Offer MakeOffer(BuildContext& ctx, Node* body, const char* name, float y, const char* art,
                const char* titleKey, std::function<void()> onBuy) {
    Offer offer;
    offer.plate =
        ui::Image(ctx, body, name, Place::At({0.5f, 1.0f}, {0, y}, {960, 190}), "panel_dark");
    ui::Image(ctx, offer.plate->node(), "Picture", Place::At({0.0f, 0.5f}, {110, 0}, {140, 140}),
              art);
    // ShopPanel dims the title through its Text, so that component is fetched from the label here.
    offer.title = ui::KeyLabel(ctx, offer.plate->node(), "Title",
                               Place::At({0.0f, 0.5f}, {420, 30}, {420, 70}), titleKey, 44,
                               palette::kPaper, engine::TextAnchor::MiddleLeft)
                      ->GetComponent<engine::Text>();
    engine::Button* buy = ui::Button(ctx, offer.plate->node(), shop_panel_nodes::kBuy,
                                     Place::At({1.0f, 0.5f}, {-150, 0}, {250, 110}), "button_green",
                                     std::move(onBuy));
    ui::Image(ctx, buy->node(), "Video", Place::At({0.0f, 0.5f}, {40, 0}, {60, 60}), "video");
    offer.price = ui::Label(ctx, buy->node(), "Price", Place::At({0.5f, 0.5f}, {30, 0}, {170, 90}),
                            "", 32, palette::kPaper);
    ui::FitOnOneLine(offer.price, 0.6f);
    offer.buy = buy->node();
    return offer;
}

}  // namespace

void BuildShopPanel(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    // The close handler is made before the ShopPanel exists, so it looks up hud.shopPanel at the
    // time of the tap. The panel's centre sits 1280 / 2 + 40 = 680 above the bottom edge, leaving
    // a gap of 40; its top is at 1320, so the slide of -1480 carries it fully below the screen.
    panel_kit::SlidePanel slide = panel_kit::MakeSlidePanel(
        ctx, shop_panel_nodes::kShopPanel,
        Place::At({0.5f, 0.0f}, {0, kPanelSize.y * 0.5f + 40}, kPanelSize), "shop_show",
        "shop_hide", {0, -kPanelSize.y - 200}, [&hud] {
            if (hud.shopPanel != nullptr)
                hud.shopPanel->OnCloseClick();
        });
    auto* shop = slide.root->AddComponent<ShopPanel>();
    ui::KeyLabel(ctx, slide.body, "Title", Place::At({0.5f, 1.0f}, {0, -70}, {700, 90}), "SHOP", 60,
                 palette::kInk);

    Offer bundle = MakeOffer(ctx, slide.body, shop_panel_nodes::kSuperBundle, -225, "sparkle",
                             "SUPER_BUNDLE", [shop] { shop->OnSuperBundle(); });
    ui::KeyLabel(ctx, bundle.plate->node(), "Info", Place::At({0.0f, 0.5f}, {420, -35}, {420, 60}),
                 "SUPER_BUNDLE_INFO", 28, {0.85f, 0.82f, 0.9f, 1.0f},
                 engine::TextAnchor::MiddleLeft);
    shop->superBundle = bundle.plate;
    shop->superBundle_title = bundle.title;
    shop->superBundle_buy = bundle.buy;
    shop->superBundlePrice = bundle.price;

    // Parallel arrays, one entry per pack: the loop writes through the double pointers into the
    // ShopPanel fields, so the order must match in all of them.
    const char* packs[] = {shop_panel_nodes::kPack1, shop_panel_nodes::kPack2,
                           shop_panel_nodes::kPack3};
    engine::Text** prices[] = {&shop->pack1Price, &shop->pack2Price, &shop->pack3Price};
    engine::Text** values[] = {&shop->pack1Value, &shop->pack2Value, &shop->pack3Value};
    void (ShopPanel::*buys[])() = {&ShopPanel::OnPack1, &ShopPanel::OnPack2, &ShopPanel::OnPack3};
    for (int i = 0; i < 3; ++i) {
        // Copied out so the lambda can keep it by value; the array is gone by the time of a tap.
        auto buy = buys[i];
        // Rows are 190 high and 200 apart: the packs sit at -425, -625 and -825, between the
        // bundle at -225 and the ads row at -1025.
        Offer pack = MakeOffer(ctx, slide.body, packs[i], -425.0f - 200.0f * static_cast<float>(i),
                               "crystals", "CRYSTALS", [shop, buy] { (shop->*buy)(); });
        *prices[i] = pack.price;
        *values[i] = ui::Label(ctx, pack.plate->node(), "Value",
                               Place::At({0.0f, 0.5f}, {420, -35}, {420, 60}), "", 40,
                               {0.55f, 0.8f, 1.0f, 1.0f}, engine::TextAnchor::MiddleLeft);
    }

    Offer noads = MakeOffer(ctx, slide.body, "NoAds", -1025, "video", "REMOVE_ADS",
                            [shop] { shop->OnRemoveAds(); });
    shop->noads = noads.plate;
    shop->noads_title = noads.title;
    shop->noads_buy = noads.buy;
    shop->removeAdsPrice = noads.price;
    // Sits on the plate itself, where ShopPanel::NoAdsAnim looks for it, apart from the slide's
    // animator on the root. The idle state has no tracks and so animates nothing.
    auto* noadsAnim = noads.plate->node()->AddComponent<engine::Animator>();
    noadsAnim->AddState("no_ads_idle", std::make_shared<AnimationClip>());
    noadsAnim->AddState("no_ads_tutorial2", PulseClip("no_ads_tutorial2", "", 0.06f, 0.8f));

    panel_kit::ToggleButton toggle = panel_kit::MakeToggleButton(
        ctx, ctx.drawLayer, hud_nodes::kShopButton, Place::At({0.0f, 1.0f}, {95, -590}, {130, 130}),
        "shop", [shop] { shop->OnOpenClick(); });
    shop->icon = toggle.icon;
    shop->iconOpened = toggle.iconOpened;
    engine::Image* badge =
        ui::Image(ctx, toggle.button, hud_nodes::kNotification,
                  Place::At({1.0f, 1.0f}, {-14, -14}, {44, 44}), "panel", {0.9f, 0.2f, 0.2f, 1.0f});
    ui::Label(ctx, badge->node(), "Mark", Place::Stretch(), "!", 32, palette::kPaper);
    shop->notification = badge->node();
    // Hidden until ShopPanel::Update finds that BadgeShown holds.
    badge->node()->SetActive(false);
    // The badge's pulse on a layer of its own, so it does not stop the slide.
    auto* animator = slide.root->GetComponent<engine::Animator>();
    const int layer = animator->AddLayer();
    animator->AddState("notification_rest", std::make_shared<AnimationClip>(), layer);
    animator->AddState("notification", PulseClip("notification", "", 0.0f, 1.0f), layer);
    animator->SetDefaultState("notification_rest", layer);

    hud.Register(hud.shopPanel, shop);
}

}  // namespace facet::scene
