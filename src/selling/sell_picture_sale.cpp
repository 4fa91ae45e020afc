// The sale sequence and the reward chain that follows it.

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/png_file_writer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "selling/hud_links.h"
#include "selling/reward_popup.h"
#include "selling/scene_calls.h"
#include "selling/sell_picture.h"
#include "ui/hud/hud.h"

namespace facet {
namespace {

constexpr float kHideSellUIDelay = 0.5f;
constexpr float kIconPause = 1.0f;
constexpr float kRewardChainDelay = 0.1f;
// Both this delay and the next count from the moment the unlock is presented, so the tools close
// half a second before the next picture is started.
constexpr float kToolsCloseDelay = 1.5f;
constexpr float kNextPictureDelay = 2.0f;

RewardPopup* Popup() {
    HUD* hud = HUD::Instance();
    return hud ? hud->rewardPopup : nullptr;
}

}  // namespace

// Everything that must last, the sold mark, the count and the money, is recorded before the first
// wait; the turn, the icon and the animation follow. A sale interrupted while it is being shown
// has therefore already been credited.
engine::Routine SellPicture::DoSellPicture(float price, engine::RectTransform* effectObject) {
    saleRunning_ = true;
    hud_links::DisableTouches();
    AllowTouchRotation = false;

    PolyPicture* picture = nullptr;
    if (engine::Node* found = world().Find("PolyPicture"))
        picture = found->GetComponent<PolyPicture>();
    // The picture may still be null after this fallback. The sale then goes on without an entry:
    // nothing is marked sold and no icon is saved, but the money is earned.
    if (!picture)
        picture = CurrentPicture();
    // PicDef points to a const entry, while Sold() below changes it, hence the cast.
    soldEntry_ = picture ? const_cast<PictureDef*>(picture->PicDef) : nullptr;

    UserProgress& progress = UserProgress::Instance();
    // Marked before the reward chain runs, because that chain asks the chapter whether it is
    // completed.
    if (soldEntry_)
        soldEntry_->Sold();
    progress.AddToTotalSoldModelsCount(1);
    hud_links::OnSellNewPicture();
    // Selling with no pigment chosen, or with the plain NoPigment entry, is not counted as a use.
    if (_usedPigment && _usedPigment != &Decorators::Instance().NoPigment) {
        AnalyticsProgress& analytics = AnalyticsProgress::Instance();
        analytics.AddToPigmentsUseNumber(1);
    }
    progress.Earn(static_cast<double>(price), MoneyReason::Sale);

    SceneServices::Current().PlaySound("upgrade");
    scene_calls::PlayEffect("金币", effectObject);

    // The turn has to end before the icon camera is switched on, or the icon would show the
    // picture at an angle.
    co_await TurnToFront(picture, kSaleRotationSeconds);
    // The icon camera draws the picture at the front for one frame only: on a software
    // renderer each frame it runs costs nearly as much again as the picture. Its image is read
    // at the next frame's start, once the frame that drew it is finished: read at that frame's
    // end it would hold the game's thread until the whole frame was drawn.
    hud_links::SetIconCameraActive(true);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (soldEntry_)
        SaveCurrentPictureIcon(soldEntry_->IconPath);
    hud_links::SetIconCameraActive(false);
    co_await engine::WaitSeconds{kIconPause};
    engine::PngFileWriter::Instance().Poll();  // the icon is written by now: log a failure

    // Runs once per sale, either from the end of the picture's animation or, without a picture,
    // from the timer at the bottom.
    auto finish = [this] {
        hud_links::EnableTouches();
        Hide();
        SceneServices::WaitAndCall(kRewardChainDelay, [this] { ShowRewardScreenAndNextPicture(); });
    };
    if (picture)
        picture->StartSellAnimation(finish);
    // Copied to a local so that the delayed call holds the animator itself and does not go through
    // this component.
    engine::Animator* sellAnimator = animator;
    SceneServices::WaitAndCall(kHideSellUIDelay, [sellAnimator] {
        scene_calls::Play(sellAnimator, "hide_sell_ui");
        hud_links::PlayHudState("show_draw_ui");
    });
    if (!picture)  // nothing to throw off: go on at the frame's end, outside this routine
        SceneServices::WaitAndCall(0.0f, finish);
}

// Touches stay off while the tools show the new item; StartDrawNextPicture turns them on again.
void SellPicture::PresentUnlockInTools(const std::function<void()>& present, PictureDef* entry) {
    hud_links::DisableTouches();
    present();
    SceneServices::WaitAndCall(kToolsCloseDelay, [] { hud_links::CloseTools(); });
    SceneServices::WaitAndCall(kNextPictureDelay, [this, entry] {
        if (entry)
            StartDrawNextPicture(*entry);
    });
}

// Gives at most one reward per sale, in a fixed order: a pen, else a pigment piece, else straight
// on to the next picture. Each path hands the sold entry to StartDrawNextPicture, and where there
// is no popup the closing step runs at once.
void SellPicture::ShowRewardScreenAndNextPicture() {
    PictureDef* entry = soldEntry_;
    Decorators& decorators = Decorators::Instance();
    RewardPopup* popup = Popup();

    if (PenDecorator* pen = decorators.GetPenToUnlock()) {
        // Unlocked before the popup opens, so the pen is owned however the popup ends; it becomes
        // the current pen after closing.
        pen->IsUnlocked(true);
        auto onClose = [this, pen, entry] {
            PresentUnlockInTools(
                [pen] {
                    Decorators::Instance().CurrentPen(pen);
                    hud_links::OpenTools();
                    hud_links::ShowPenUnlock(pen);
                },
                entry);
        };
        if (popup)
            popup->ShowPenReward(pen, onClose);
        else
            onClose();
        return;
    }

    // A completed chapter skips the pigment step altogether, so no piece is used up there. A
    // missing entry or chapter counts as not completed.
    const bool chapterDone = entry && entry->Chapter && entry->Chapter->IsCompleted();
    if (!chapterDone) {
        if (PigmentDecorator* pigment = decorators.UnlockPigmentPieceIfNeeded()) {
            // Asked after the piece was added: true means this piece was the last one needed, and
            // the whole pigment is presented.
            if (pigment->IsUnlocked()) {
                auto onClose = [this, pigment, entry] {
                    PresentUnlockInTools(
                        [pigment] {
                            hud_links::OpenTools();
                            hud_links::ShowPigmentUnlock(pigment);
                        },
                        entry);
                };
                if (popup)
                    popup->ShowPigmentReward(pigment, false, onClose);
                else
                    onClose();
            } else {
                auto onClose = [this, entry] {
                    if (entry)
                        StartDrawNextPicture(*entry);
                };
                if (popup)
                    popup->ShowPigmentPieceReward(pigment, onClose);
                else
                    onClose();
            }
            return;
        }
    }

    if (entry)
        StartDrawNextPicture(*entry);
}

// The argument is the picture just sold, not the one to draw. The last picture of a chapter leads
// to the completion screen and the start page; any other leads to the picture after it.
void SellPicture::StartDrawNextPicture(PictureDef& def) {
    hud_links::EnableTouches();
    hud_links::CloseTools();
    if (def.Chapter && def.Chapter->LastPicture() == &def) {
        hud_links::ShowCompleteChapter(def);
        hud_links::ShowStartPage();
        return;
    }
    GameController* controller = GameController::Instance();
    PictureDef* next = Chapters::Instance().GetNextPicture(def);
    if (controller && next)
        controller->LoadNewPicture(*next, PolyPicture::Mode::DrawMode, true);
}

}  // namespace facet
