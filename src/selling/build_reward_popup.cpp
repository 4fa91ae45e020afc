/*
 * Builds the reward popup and, from the same entry point, the smaller level-up popup. Both start
 * from Panel, which makes the centred Content node with its plate, and both put their component on
 * the root, bind their button to it, register with the HUD and end inactive. The reward card has
 * one icon area and three alternative detail blocks, whose nodes and labels are handed to
 * RewardPopup through its fields. The builder also installs a scene service, so a pigment reward
 * can be shown by code that does not know the popup.
 */
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "selling/popup_nodes.h"
#include "selling/reward_popup.h"
#include "selling/selling_builders.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::Vec3;
using ui::Place;
namespace keys = facet::ui::text_keys;

namespace {

constexpr engine::Color kLockShade{0.12f, 0.10f, 0.16f, 0.72f};

// Returns the Content node, not the plate, so callers add their widgets beside the plate. The node
// is 60 above the screen's centre, and offsets inside it are relative to the size passed in.
engine::Node* Panel(BuildContext& ctx, engine::Node* root, engine::Vec2 size) {
    engine::Node* content =
        ui::Rect(root, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 60}, size));
    ui::Image(ctx, content, selling_popup_nodes::kPlate, Place::Stretch(), "panel", palette::kCard);
    return content;
}

void BuildLevelUp(BuildContext& ctx) {
    engine::Node* root =
        ui::Rect(ctx.popupsLayer, selling_popup_nodes::kLevelUpPopup, Place::Stretch());
    ui::Blocker(root, "Shade", true);
    engine::Node* content = Panel(ctx, root, {760, 520});
    ui::KeyLabel(ctx, content, "Title", Place::At({0.5f, 0.5f}, {0, 90}, {700, 140}),
                 keys::kLevelUp, 80, palette::kInk);
    auto* popup = root->AddComponent<LevelUpPopup>();
    ui::Button(ctx, content, selling_popup_nodes::kOk,
               Place::At({0.5f, 0.0f}, {0, 110}, {420, 140}), "button_green", {})
        ->onClick.AddListener(popup, &LevelUpPopup::OnButtonClick);
    // The animator sits on the card and not on the root, so the show clip scales the card while
    // the shade keeps covering the full screen.
    auto* animator = content->AddComponent<engine::Animator>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "LevelUpShow";
    clip->length = 0.3f;
    // The empty path addresses the animator's own node. The card grows from nothing to 1.08 at 0.2
    // s and settles at 1 at 0.3 s; the last key matches the clip length, so a shorter length would
    // end the clip before the card is back at its normal size.
    clip->tracks.push_back(engine::AnimationTrack::Vector(
        "", engine::AnimProperty::LocalScale,
        {{0.0f, Vec3::Zero()}, {0.2f, Vec3{1.08f, 1.08f, 1.0f}}, {0.3f, Vec3::One()}}));
    animator->AddState("LevelUpShow", clip);
    popup->_popupContent = animator;
    ctx.hud->Register(ctx.hud->levelUp, popup);
    root->SetActive(false);
}

}  // namespace

void BuildRewardPopup(BuildContext& ctx) {
    engine::Node* root =
        ui::Rect(ctx.popupsLayer, selling_popup_nodes::kRewardPopup, Place::Stretch());
    ui::Blocker(root, "Shade", true);
    engine::Node* content = Panel(ctx, root, {860, 980});
    auto* popup = root->AddComponent<RewardPopup>();
    ui::AddPopupAnimator(root);

    popup->rewardName =
        ui::Label(ctx, content, "RewardName", Place::At({0.5f, 1.0f}, {0, -110}, {800, 120}), "",
                  64, palette::kInk);
    engine::Node* iconFrame =
        ui::Image(ctx, content, "IconFrame", Place::At({0.5f, 0.5f}, {0, 110}, {340, 340}),
                  "panel_dark", palette::kPill)
            ->node();
    // At 290 inside the 340 frame, the icon keeps a margin of 25 on each side, while the lock
    // shade below stretches over the whole frame.
    popup->rewardIcon =
        ui::Image(ctx, iconFrame, "RewardIcon", Place::At({0.5f, 0.5f}, {0, 0}, {290, 290}), "");
    popup->pigmentLockIcon =
        ui::Image(ctx, iconFrame, "LockIcon", Place::Stretch(), "", kLockShade);
    // The shade is filled from the top down: a fill amount of 0.4 darkens the upper 40 percent of
    // the frame and leaves the rest clear.
    popup->pigmentLockIcon->SetType(engine::Image::Type::Filled);
    popup->pigmentLockIcon->SetFillMethod(engine::FillMethod::Vertical);
    popup->pigmentLockIcon->SetFillOrigin(engine::fill_origin::kTop);

    // The pen, piece and whole-pigment blocks all occupy this same area, so just one should be
    // active at a time. Measured from the card's centre it spans -290 to -110, between the icon
    // frame's lower edge at -60 and the button's upper edge at -305.
    engine::Node* pen = ui::Rect(content, selling_popup_nodes::kPenUnlocked,
                                 Place::At({0.5f, 0.5f}, {0, -200}, {800, 180}));
    popup->penUnlocked = pen;
    popup->unlockPenInfo1 =
        ui::KeyLabel(ctx, pen, "Info1", Place::At({0.5f, 0.5f}, {0, 40}, {800, 70}),
                     keys::kRewardPenPower, 40, palette::kInk);
    // The parameters of both pen lines start empty, so the labels have a value for them before a
    // pen is shown.
    popup->unlockPenInfo1->SetParameter("power", "");
    popup->unlockPenInfo2 =
        ui::KeyLabel(ctx, pen, "Info2", Place::At({0.5f, 0.5f}, {0, -40}, {800, 70}),
                     keys::kRewardNextPen, 40, palette::kInk);
    popup->unlockPenInfo2->SetParameter("n", "");

    engine::Node* piece = ui::Rect(content, selling_popup_nodes::kPigmentPieceUnlocked,
                                   Place::At({0.5f, 0.5f}, {0, -200}, {800, 180}));
    popup->pigmentPieceUnlocked = piece;
    ui::KeyLabel(ctx, piece, "Title", Place::At({0.5f, 0.5f}, {0, 40}, {800, 70}),
                 keys::kPigmentPiece, 40, palette::kInk);
    popup->pigmentPieceUnlockeInfo = ui::Label(
        ctx, piece, "Pieces", Place::At({0.5f, 0.5f}, {0, -40}, {800, 80}), "", 56, palette::kInk);

    engine::Node* whole = ui::Rect(content, selling_popup_nodes::kPigmentUnlock,
                                   Place::At({0.5f, 0.5f}, {0, -200}, {800, 180}));
    popup->pigmentUnlock = whole;
    ui::KeyLabel(ctx, whole, "Title", Place::Stretch(), keys::kNewPigment, 52, palette::kInk);

    engine::Button* thanks =
        ui::Button(ctx, content, selling_popup_nodes::kThanks,
                   Place::At({0.5f, 0.0f}, {0, 110}, {460, 150}), "button_green", {});
    thanks->onClick.AddListener(popup, &RewardPopup::OnThanksClick);
    ui::KeyLabel(ctx, thanks->node(), "Text", Place::Stretch(), keys::kThanks, 56, palette::kPaper);

    ctx.hud->Register(ctx.hud->rewardPopup, popup);
    // A pigment bought on the tools panel is shown by this popup.
    SceneServices::Current().rewardPopupShowPigment =
        [popup](PigmentDecorator* pigment, bool isFree, SceneServices::Callback onClose) {
            popup->ShowPigmentReward(pigment, isFree, std::move(onClose));
        };
    root->SetActive(false);
    BuildLevelUp(ctx);
}

}  // namespace facet::scene
