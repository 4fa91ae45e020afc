/*
 * Builds the sell screen: the counters, the "Amazing" text, the strip of pigments, the sell
 * buttons and the tutorial hand, all under one root with a SellPicture component. The builder
 * fills that component's fields as the parts appear, so later code works through them instead of
 * searching the tree. Movement comes from animator states whose tracks find nodes by path, so node
 * names used here are part of the contract. The screen is then published twice: to the HUD through
 * its fields and to other panels through two scene services. Unlike the popup builders, this one
 * leaves its root active.
 */
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "selling/selling_builders.h"
#include "ui/common/build_context.h"
#include "ui/common/pigment_icon.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/coins_and_crystals.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimProperty;
using engine::Vec2;
using engine::Vec3;
using ui::Place;
namespace keys = facet::ui::text_keys;

namespace {

// Used both as the height of the sell interface and as the distance it slides, so the hidden
// position follows when the height changes.
constexpr float kSellUIHeight = 640.0f;
constexpr float kIconSize = 150.0f;
constexpr engine::Color kLockShade{0.12f, 0.10f, 0.16f, 0.72f};

// Packs tracks into a clip that the animator shares. The length is given separately from the keys,
// so callers must keep it in step with their last key.
std::shared_ptr<AnimationClip> Clip(const char* name, float length,
                                    std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->tracks = std::move(tracks);
    return clip;
}

// Moves a node in a straight run from one anchored position to another. Keys carry four values, of
// which the 2 says that just x and y are used; the path is relative to the node that holds the
// animator.
AnimationTrack Slide(const char* path, float seconds, Vec2 from, Vec2 to) {
    return AnimationTrack::Custom(path, "anchoredPosition", 2,
                                  {{0.0f, {from.x, from.y, 0, 0}}, {seconds, {to.x, to.y, 0, 0}}});
}

// The sell screen's own states: the sell interface rises from below and the counters drop in
// from above; hiding reverses both.
void AddSellAnimator(engine::Node* root, Vec2 coinsShown) {
    auto* animator = root->AddComponent<engine::Animator>();
    // The sell interface is anchored and pivoted at the bottom edge, so moving it down by its own
    // height of 640 puts it exactly out of view.
    const Vec2 hiddenBelow{0.0f, -kSellUIHeight};
    // For the shown offset of -230 this gives 70 above the top edge. The block is 110 high, so it
    // then spans 15 to 125 above the screen.
    const Vec2 coinsHidden{coinsShown.x, coinsShown.y + 300.0f};
    animator->AddState("show_sell_ui",
                       Clip("show_sell_ui", 0.35f,
                            {Slide(sell_screen_nodes::kSellUI, 0.35f, hiddenBelow, {0, 0}),
                             Slide("CrystalsAndCoins", 0.35f, coinsHidden, coinsShown)}));
    animator->AddState("hide_sell_ui",
                       Clip("hide_sell_ui", 0.3f,
                            {Slide(sell_screen_nodes::kSellUI, 0.3f, {0, 0}, hiddenBelow),
                             Slide("CrystalsAndCoins", 0.3f, coinsShown, coinsHidden)}));
}

// The HUD's states that clear the drawing HUD away for the sell screen; showing it again is the
// HUD's own "show_draw_ui", and the sell screen's Hide() reactivates the strip and the info.
void AddHideDrawUIStates(engine::Animator& hud) {
    // The clip has no length and one key at time 0 per track, so the four nodes are switched off
    // at once, without a transition. Paths start at the HUD animator's node and go through the
    // draw interface node.
    auto hide = [](const char* name) {
        return Clip(name, 0.0f,
                    {AnimationTrack::Activity(
                         engine::JoinPath(hud_nodes::kDrawUI, hud_nodes::kDrawModeInfo).str(),
                         {{0.0f, false}}),
                     AnimationTrack::Activity(
                         engine::JoinPath(hud_nodes::kDrawUI, hud_nodes::kUpgradesPanel).str(),
                         {{0.0f, false}}),
                     AnimationTrack::Activity(
                         engine::JoinPath(hud_nodes::kDrawUI, hud_nodes::kHelpButton).str(),
                         {{0.0f, false}}),
                     AnimationTrack::Activity(
                         engine::JoinPath(hud_nodes::kDrawUI, hud_nodes::kChaptersButton).str(),
                         {{0.0f, false}})});
    };
    // A state that already exists is kept, so building again does not add a second one. Both names
    // are needed because hud_links::PlayHudState appends "_iphoneX" to the state on tall screens.
    if (!hud.HasState("hide_draw_ui"))
        hud.AddState("hide_draw_ui", hide("hide_draw_ui"));
    if (!hud.HasState("hide_draw_ui_iphoneX"))
        hud.AddState("hide_draw_ui_iphoneX", hide("hide_draw_ui_iphoneX"));
}

// Gives the text a pop: from nothing to 1.25 times its size at 0.3 s, then back to 1 at 0.45 s.
// The empty path means the node that holds the animator.
void AddAmazingAnimator(engine::Node* node) {
    auto* animator = node->AddComponent<engine::Animator>();
    animator->AddState(
        "amazing",
        Clip("amazing", 0.45f,
             {AnimationTrack::Vector(
                 "", AnimProperty::LocalScale,
                 {{0.0f, Vec3::Zero()}, {0.3f, Vec3{1.25f, 1.25f, 1.0f}}, {0.45f, Vec3::One()}})}));
}

// Builds the coins and crystals pills and connects their number texts to a CoinsAndCrystals
// component. The position passed in must be the same one given to AddSellAnimator, or the block
// would jump when the show clip starts to drive it.
engine::Node* BuildCounters(BuildContext& ctx, engine::Node* root, Vec2 at) {
    engine::Node* block =
        ui::Rect(root, "CrystalsAndCoins", Place::At({0.5f, 1.0f}, at, {760, 110}));
    auto* counters = block->AddComponent<CoinsAndCrystals>();
    // The first pass makes the coins pill and the second the crystals pill. Each is 340 wide and
    // centred 190 from the middle, so they span -360 to -20 and 20 to 360, with a gap of 40.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -190.0f : 190.0f;
        engine::Node* pill =
            ui::Image(ctx, block, i == 0 ? "Coins" : "Crystals",
                      Place::At({0.5f, 0.5f}, {x, 0}, {340, 96}), "panel_dark", palette::kPill)
                ->node();
        ui::Image(ctx, pill, "Icon", Place::At({0.0f, 0.5f}, {52, 0}, {76, 76}),
                  i == 0 ? "coins" : "crystals");
        engine::Text* count =
            ui::Label(ctx, pill, "Count", Place::At({0.5f, 0.5f}, {36, 0}, {240, 90}), "0", 48,
                      palette::kPaper);
        ui::FitOnOneLine(count);
        (i == 0 ? counters->coinsCount : counters->crystalsCount) = count;
    }
    return block;
}

// The strip's template icon "Pigment": the pigment's picture, a lock shade filled from the top
// by the pieces still missing, and the tap that applies the pigment.
void BuildPigmentTemplate(BuildContext& ctx, engine::Node* parent) {
    engine::Node* node =
        ui::Rect(parent, "Pigment", Place::At({0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize}));
    auto* icon = node->AddComponent<PigmentIcon>();
    engine::Image* frame = ui::Image(ctx, node, "Frame", Place::Stretch(), "panel", palette::kBar);
    // The frame is the graphic that catches the tap for the button added below, so it has to
    // accept raycasts.
    frame->raycastTarget = true;
    // Stretched to the node but 24 smaller in each direction: a 150 icon gets a picture of 126
    // with a margin of 12 all round.
    icon->unlockIcon =
        ui::Image(ctx, node, "Icon", {{0, 0}, {1, 1}, {0, 0}, {-24, -24}, {0.5f, 0.5f}}, "");
    icon->lockIcon = ui::Image(ctx, node, "Lock", Place::Stretch(), "", kLockShade);
    // The fill amount is the share still locked, counted from the top. With 3 of 5 pieces owned, a
    // fill of 0.4 shades the upper 40 percent.
    icon->lockIcon->SetType(engine::Image::Type::Filled);
    icon->lockIcon->SetFillMethod(engine::FillMethod::Vertical);
    icon->lockIcon->SetFillOrigin(engine::fill_origin::kTop);
    // The padlock is a child of the shade, so deactivating the shade's node hides both.
    ui::Image(ctx, icon->lockIcon->node(), "Padlock", Place::At({0.5f, 0.5f}, {0, 0}, {64, 64}),
              "lock");
    auto* button = node->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    button->onClick.AddListener(icon, &PigmentIcon::OnUseInSellScreen);
}

// Builds the horizontally scrolling row of pigments with its one template icon, stores the row in
// sell->AllPigments and returns the strip's transform for the caller to keep.
engine::RectTransform* BuildPigmentStrip(BuildContext& ctx, engine::Node* sellUI,
                                         SellPicture* sell) {
    engine::Node* strip = ui::Rect(sellUI, sell_screen_nodes::kPigmentsScroll,
                                   Place::At({0.5f, 1.0f}, {0, -110}, {1040, kIconSize + 30}));
    ui::Image(ctx, strip, "Backing", Place::Stretch(), "panel_dark", palette::kPill);
    engine::Node* viewport = ui::Rect(strip, hud_nodes::kViewport, Place::Stretch());
    // Viewport and content both pivot at their left edge, so the row begins at the left and
    // extends to the right.
    ui::RectOf(viewport)->SetPivot({0.0f, 0.5f});
    // At the width set here ten icons fit: 16 + 10 * 150 + 9 * 16 + 16 = 1676. An eleventh would
    // need 1842.
    engine::Node* content =
        ui::Rect(viewport, sell_screen_nodes::kAllPigments,
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {1800, kIconSize}, {0.0f, 0.5f}});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16.0f;
    // The layout only positions the icons. With size control and expansion off, each keeps its own
    // 150 by 150 and they stay packed at the fixed spacing, which the tutorial hand's position
    // relies on.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->padding = {16, 16, 0, 0};
    BuildPigmentTemplate(ctx, content);
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->content = ui::RectOf(content);
    scroll->viewport = ui::RectOf(viewport);
    // Dragging moves the row sideways only.
    scroll->vertical = false;
    sell->AllPigments = content;
    return ui::RectOf(strip);
}

}  // namespace

void BuildSellScreen(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    engine::Node* root =
        ui::Rect(ctx.popupsLayer, sell_screen_nodes::kSellPicture, Place::Stretch());
    auto* sell = root->AddComponent<SellPicture>();

    // Passed to both BuildCounters and AddSellAnimator, so the built position and the animated one
    // agree.
    const Vec2 coinsAt{0.0f, -230.0f};  // under the top bar
    sell->CrystalsAndCoins = BuildCounters(ctx, root, coinsAt);

    engine::Text* amazing =
        ui::Label(ctx, root, "Amazing", Place::At({0.5f, 1.0f}, {0, -420}, {900, 200}), "", 120,
                  palette::kAccent);
    AddAmazingAnimator(amazing->node());
    sell->amazingText = amazing;

    // Spans the full width along the bottom edge, with the pivot at the bottom so that a y of 0 is
    // the fully shown position.
    engine::Node* sellUI =
        ui::Rect(root, sell_screen_nodes::kSellUI,
                 {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 0}, {0, kSellUIHeight}, {0.5f, 0.0f}});
    sell->SellUI = ui::RectOf(sellUI);
    sell->PigmentsScroll = BuildPigmentStrip(ctx, sellUI, sell);

    engine::Node* buttons = ui::Rect(sellUI, sell_screen_nodes::kAllButtons,
                                     Place::At({0.5f, 0.5f}, {0, 30}, {1000, 200}));
    sell->AllButtons = ui::RectOf(buttons);
    // The two buttons are 450 wide and centred 235 from the middle, which leaves 20 between them.
    engine::Button* sellButton =
        ui::Button(ctx, buttons, sell_screen_nodes::kSell,
                   Place::At({0.5f, 0.5f}, {-235, 0}, {450, 170}), "button_green", {});
    sellButton->onClick.AddListener(sell, &SellPicture::OnSellPicture);
    sell->SellPrice = ui::KeyLabel(ctx, sellButton->node(), sell_screen_nodes::kSellPrice,
                                   Place::Stretch(), keys::kSellPrice, 52, palette::kPaper);
    // The price is filled in through this parameter; it starts empty so the label has a value for
    // it from the beginning.
    sell->SellPrice->SetParameter("price", "");
    ui::FitOnOneLine(sell->SellPrice->GetComponent<engine::Text>());

    engine::Button* doubleButton =
        ui::Button(ctx, buttons, sell_screen_nodes::kDoubleSell,
                   Place::At({0.5f, 0.5f}, {235, 0}, {450, 170}), "button_orange", {});
    doubleButton->onClick.AddListener(sell, &SellPicture::OnDoubleSellPicture);
    ui::Label(ctx, doubleButton->node(), "Text", Place::At({0.5f, 0.5f}, {40, 0}, {330, 160}), "x2",
              72, palette::kPaper);
    // DoubleSell is the whole button, while DoubleSellDisabled below is just the badge inside it,
    // so switching off the first hides both.
    sell->DoubleSell = doubleButton->node();
    // The video badge: it never catches taps, so the button works whatever the ad layer says.
    sell->DoubleSellDisabled = ui::Image(ctx, doubleButton->node(), "VideoBadge",
                                         Place::At({0.0f, 0.5f}, {80, 0}, {96, 96}), "video")
                                   ->node();

    // The pigment hint's hand: under the strip, its fingertip (a third in from the sprite's left,
    // at its top) on the strip's lower edge below the second icon, the first pigment the player
    // owns (the strip puts the no-pigment choice first and unlocked pigments next). It pushes
    // down and back, so the strip drawn over it never hides it.
    constexpr float kStripLeft = -520.0f;
    // Half the strip's width to the left, then the row's padding, one icon, the spacing and half
    // an icon: -520 + 16 + 150 + 16 + 75 = -263. Any change to the strip's width, padding or
    // spacing must be repeated here.
    constexpr float kSecondIcon = kStripLeft + 16.0f + kIconSize + 16.0f + 0.5f * kIconSize;
    constexpr float kHand = 130.0f;
    // The fingertip is 0.35 of the width from the sprite's left, so the centre goes 0.15 * 130 =
    // 19.5 to the right of the icon, at -243.5. Vertically, the strip's lower edge is at -110 - 90
    // = -200, and the hand's top ends up 4 above it, at -196.
    engine::Image* hand = ui::Image(
        ctx, sellUI, "TutorialHand",
        Place::At({0.5f, 1.0f}, {kSecondIcon + 0.15f * kHand, -200.0f - 0.5f * kHand + 4.0f},
                  {kHand, kHand}),
        "hand");
    ui::AddBobAnimator(hand->node(), {0, -22}, 0.9f);
    sell->TutorialHand = hand->node();
    // The hand starts hidden; SellPicture holds its node and can switch it on.
    hand->node()->SetActive(false);

    AddSellAnimator(root, coinsAt);
    // The canvas may have no animator, in which case the HUD's hide states are simply not added.
    if (auto* hudAnimator = ctx.canvas->GetComponent<engine::Animator>())
        AddHideDrawUIStates(*hudAnimator);

    hud.Register(hud.sellPicture, sell);
    hud.sellScreen = sell->node();
    // The tools panel's pigments and the share button reach the sell screen through these.
    SceneServices& services = SceneServices::Current();
    // Both services capture the component by raw pointer, so they may be called only while this
    // sell screen exists.
    services.sellPictureApplyPigment = [sell](PigmentDecorator* pigment) {
        sell->ApplyPigment(pigment);
    };
    services.sellPictureSaveSharePicture = [sell](PolyPicture* picture, const std::string& path) {
        return sell->SaveSharePicture(picture, path, 0.0f, 1.0f);
    };
    hud.sellCoinsAndCrystals = sell->CrystalsAndCoins;
    // The component was added to root, so this is the same node that sellScreen received above.
    hud.sellPictureRoot = root;
}

}  // namespace facet::scene
