#include "app/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/autoplay/player_hands.h"
#include "app/autoplay/shown_money.h"
#include "app/headless/headless_game.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "selling/popup_nodes.h"
#include "selling/sell_screen_nodes.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/sponsor_break_nodes.h"
#include "ui/popups/popup_nodes.h"

namespace facet::app {

namespace {

constexpr std::string_view kSponsorBreak = sponsor_break_nodes::kContentPath;
constexpr std::string_view kTrackNames[] = {"Pens", "Speed", "Reward", "Width", "Sell", "Offline"};

// The button of an upgrade track (or booster) on the upgrades strip.
std::string UpgradeButton(std::string_view track) {
    return std::string(hud_nodes::kUpgradeTracksPath) + "/" + std::string(track) + "/" +
           hud_nodes::kButton;
}

// Popups closed by one button; the first shown one is answered.
constexpr std::string_view kCloseButtons[] = {
    selling_popup_nodes::kRewardThanksPath,
    selling_popup_nodes::kLevelUpOkPath,
    popup_nodes::kTutorialCompletedClosePath,
    popup_nodes::kHelpShadePath,
};

}  // namespace

AutoplayPlayer::AutoplayPlayer(const HeadlessGame& eyes, PlayerHands& hands, Options options)
    : eyes_(eyes),
      hands_(hands),
      options_(options),
      senses_(eyes, hands),
      pigments_(senses_, hands),
      errands_(senses_, options.rewards) {}

void AutoplayPlayer::Act() {
    const int64_t before = Now();
    Notice();
    // A sponsor break covers everything until it is over. The chapters screen comes first: after
    // a chapter's end it covers the start page, which a tap aimed at the page would only reach
    // through the list.
    if (!Shown(kSponsorBreak)) {
        (void)(TryChapters() || TryStartPage() || TryPopups() || TrySellScreen() ||
               TryTutorialGestures() || TryErrands() || TryDrawing());
    }
    // Looking without touching still lets a moment pass.
    if (Now() == before)
        hands_.Wait(1);
}

void AutoplayPlayer::Notice() {
    const bool sellShown = Shown(sell_screen_nodes::kSellPicturePath);
    if (sellShown && !sellShown_)
        pigments_.Reset();
    if (!sellShown && sellShown_)
        errands_.AfterSale(++salesSeen_);
    sellShown_ = sellShown;

    const bool rewardShown = Shown(selling_popup_nodes::kRewardPopupPath);
    if (rewardShown && !rewardShown_) {
        if (Shown(selling_popup_nodes::kPenUnlockedPath))
            errands_.AfterPenReward();
        else if (Shown(selling_popup_nodes::kPigmentPieceUnlockedPath) ||
                 Shown(selling_popup_nodes::kPigmentUnlockPath))
            errands_.AfterPigmentReward();
    }
    rewardShown_ = rewardShown;
    if (Shown(hud_nodes::kShopBadgePath))
        errands_.ShopBadgeSeen();
}

bool AutoplayPlayer::TryErrands() {
    if (!Shown(hud_nodes::kUpgradesPanelPath) || Shown(popup_nodes::kUpgradeTutorialPath))
        return false;
    return errands_.Step();
}

bool AutoplayPlayer::TryStartPage() {
    return TapOnce(popup_nodes::kStartPageTapAreaPath);
}

bool AutoplayPlayer::InView(const engine::Node& cell) const {
    // A cell scrolled out of its grid is clipped by the grid's viewport: a tap there lands on
    // whatever lies beyond. Every viewport up the tree must hold the cell's centre.
    const std::optional<engine::Rect> rect = eyes_.ScreenRectOf(cell);
    if (!rect || !senses_.Visible(&*rect))
        return false;
    for (const engine::Node* up = cell.parent(); up != nullptr; up = up->parent()) {
        if (up->name() != "Viewport")
            continue;
        const std::optional<engine::Rect> clip = eyes_.ScreenRectOf(*up);
        if (!clip || !clip->Contains(rect->center()))
            return false;
    }
    return true;
}

std::optional<std::string> AutoplayPlayer::PlayableLevelCell() const {
    // The level to play shows its number with neither a lock nor a thumbnail (a sold level's
    // frame turns clear behind its picture). Once every picture is sold there is none such, and
    // an open level in view is played again.
    const engine::Node* screen = eyes_.Find(chapters_nodes::kChaptersScenePath);
    std::optional<std::string> again;
    std::vector<const engine::Node*> stack{screen};
    while (!stack.empty()) {
        const engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->activeInHierarchy())
            continue;
        if (node->name().starts_with("Level_")) {
            const engine::Node* lock = node->Find("Locked");
            const auto* frame = node->GetComponent<engine::Image>();
            if ((lock != nullptr && lock->activeSelf()) || frame == nullptr || !InView(*node))
                continue;
            if (frame->color().a > 0.0f)
                return node->Path();
            if (!again)
                again = node->Path();
            continue;
        }
        for (size_t i = node->childCount(); i-- > 0;)
            stack.push_back(node->GetChild(i));
    }
    return again;
}

bool AutoplayPlayer::TryChapters() {
    if (!Shown(chapters_nodes::kChaptersScenePath))
        return false;
    if (TapOnce(chapters_nodes::kBackPath))
        return true;
    if (!Shown(chapters_nodes::kBackPath)) {
        if (const std::optional<std::string> cell = PlayableLevelCell(); cell && TapOnce(*cell))
            return true;
    }
    hands_.Wait(1);
    return true;
}

bool AutoplayPlayer::TryOffer(std::string_view root, std::string_view doubled,
                              std::string_view plain, Offer& offer) {
    if (!Shown(root)) {
        offer = Offer{};
        return false;
    }
    // Both are watched from the same moment, so the plain offer is not taken just because it
    // was noticed first.
    const bool doubledReady = Ready(doubled);
    const bool plainReady = Ready(plain);
    if (options_.rewards && !offer.asked && !offer.taken) {
        if (doubledReady) {
            offer.asked = hands_.Tap(doubled);
            offer.askedAt = Now();
            return true;
        }
        if (Shown(doubled))
            return true;  // still settling
    }
    const bool waitingForVideo = offer.asked && Now() - offer.askedAt < kRewardPatienceFrames;
    if (!waitingForVideo && !offer.taken && plainReady) {
        offer.taken = hands_.Tap(plain);
        return true;
    }
    // Asked, taken or still sliding in: the screen goes by itself.
    hands_.Wait(1);
    return true;
}

bool AutoplayPlayer::TryPopups() {
    if (TryOffer(selling_popup_nodes::kAwayPopupPath, selling_popup_nodes::kAwayDoubleItPath,
                 selling_popup_nodes::kAwayCollectPath, away_))
        return true;
    if (TryOffer(selling_popup_nodes::kBonusPanelPath, selling_popup_nodes::kBonusCollectForAdPath,
                 selling_popup_nodes::kBonusCollectPath, bonus_))
        return true;
    for (std::string_view button : kCloseButtons) {
        const std::string_view root =
            button.substr(0, button.find('/', hud_nodes::kPopupsPath.view().size() + 1));
        if (!Shown(root))
            continue;
        if (!TapOnce(button))
            hands_.Wait(1);
        return true;
    }
    return false;
}

bool AutoplayPlayer::TrySellScreen() {
    if (Shown(sell_screen_nodes::kSellPicturePath) && pigments_.Step())
        return true;
    return TryOffer(sell_screen_nodes::kSellPicturePath, sell_screen_nodes::kDoubleSellPath,
                    sell_screen_nodes::kSellPath, sale_);
}

bool AutoplayPlayer::TryTutorialGestures() {
    const engine::Vec2 middle = eyes_.DrawingAreaPoint();
    if (Ready(popup_nodes::kTapToSpeedupTutorialPath)) {
        senses_.Forget(popup_nodes::kTapToSpeedupTutorialPath);
        hands_.TapAt(middle);
        return true;
    }
    if (Ready(popup_nodes::kSwipeToRotateTutorialPath)) {
        senses_.Forget(popup_nodes::kSwipeToRotateTutorialPath);
        const float reach = static_cast<float>(eyes_.options().width) * 0.3f;
        hands_.Swipe({middle.x - reach, middle.y}, {middle.x + reach, middle.y}, 12);
        return true;
    }
    return false;
}

bool AutoplayPlayer::TryDrawing() {
    if (!Shown(hud_nodes::kUpgradesPanelPath))
        return false;
    if (Now() < nextDrawingLook_) {
        hands_.Wait(1);
        return true;
    }
    nextDrawingLook_ = Now() + kDrawingLookFrames;
    if (TapOnce(hud_nodes::kBonusButtonPath) || TryCheapestUpgrade() || TryBooster())
        return true;
    hands_.TapAt(eyes_.DrawingAreaPoint());
    return true;
}

bool AutoplayPlayer::TryCheapestUpgrade() {
    std::string best;
    double bestPrice = std::numeric_limits<double>::infinity();
    for (std::string_view track : kTrackNames) {
        const std::string button = UpgradeButton(track);
        const engine::Node* node = eyes_.Find(button);
        if (node == nullptr || !node->activeInHierarchy())
            continue;
        const auto* b = node->GetComponent<engine::Button>();
        const engine::Node* priceNode = node->Find("Price");
        const auto* priceText = priceNode ? priceNode->GetComponent<engine::Text>() : nullptr;
        if (b == nullptr || !b->interactable() || priceText == nullptr)
            continue;
        const std::optional<double> price = ReadShownMoney(priceText->text());
        if (price && *price < bestPrice) {
            bestPrice = *price;
            best = button;
        }
    }
    if (best.empty())
        return false;
    return TapOnStrip(best, 0);
}

bool AutoplayPlayer::TryBooster() {
    if (!options_.rewards)
        return false;
    // An idle booster shows its video icon; a running one its countdown.
    for (std::string_view booster : {hud_nodes::kMoneyBoost, hud_nodes::kSpeedBoost}) {
        const std::string button = UpgradeButton(booster);
        if (senses_.SinceTap(button) < kBoosterCooldownFrames)
            continue;
        if (!Shown(button + "/" + hud_nodes::kIcon))
            continue;
        if (TapOnStrip(button, kBoosterCooldownFrames))
            return true;
    }
    return false;
}

bool AutoplayPlayer::TapOnStrip(const std::string& button, int cooldownFrames) {
    const std::optional<engine::Vec2> at = eyes_.ScreenCenterOf(button);
    const std::optional<engine::Vec2> strip = eyes_.ScreenCenterOf(hud_nodes::kUpgradesPanelPath);
    if (!at || !strip)
        return false;
    const auto width = static_cast<float>(eyes_.options().width);
    const float margin = width * 0.12f;
    if (at->x >= margin && at->x <= width - margin) {
        if (cooldownFrames <= 0)
            return hands_.Tap(button);
        return TapOnce(button, cooldownFrames);
    }
    // Off to the side: drag the strip to bring it over, then look again once it has settled.
    const float shift = std::clamp(width * 0.5f - at->x, -width * 0.4f, width * 0.4f);
    const engine::Vec2 from{width * 0.5f - shift * 0.5f, strip->y};
    hands_.Swipe(from, {from.x + shift, from.y}, 30);
    nextDrawingLook_ = Now() + kDrawingLookFrames;
    return true;
}

}  // namespace facet::app
