/*
 * Builds the strip of upgrades along the bottom of the drawing screen: six tracks and two boosters
 * in a row that scrolls sideways. BuildUpgradesPanel creates the strip, its viewport and its
 * content, then the UpgradesPanel component, and last the items whose buttons call that component.
 * ItemFrame makes the part that tracks and boosters share; BuildTrack and BuildBooster add their
 * own buttons. Items are placed by index, so the order of the calls is the order on screen. The
 * extra listeners that end tutorial hints are added once the buttons exist.
 */
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_builders.h"
#include "ui/hud/hud_nodes.h"
#include "ui/hud/upgrades_panel.h"

namespace facet::scene {

using engine::Vec2;
using ui::Place;
namespace keys = facet::ui::text_keys;

namespace {

constexpr float kStripHeight = 330.0f;
// Width and gap set both the position of each item and the length of the scrolled content.
constexpr float kItemWidth = 240.0f;
constexpr float kItemGap = 14.0f;
constexpr float kItemHeight = 300.0f;

// Describes one item: its node name, image, title key and the panel method its button calls. It
// only points at its texts, so they must outlive the build.
struct Item {
    const char* name;
    const char* art;
    std::string_view title;
    void (UpgradesPanel::*handler)();
};

// Makes an item's node with plate, picture and title, and returns it for the caller to add the
// rest. Each step is 240 + 14 = 254 units after a first gap of 14, so index 2 starts at 14 + 2 *
// 254 = 522. The pivot is on the left edge, which makes x the item's left side.
engine::Node* ItemFrame(BuildContext& ctx, engine::Node* content, int index, const Item& item) {
    const float x = kItemGap + static_cast<float>(index) * (kItemWidth + kItemGap);
    engine::Node* node =
        ui::Rect(content, item.name,
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {kItemWidth, kItemHeight}, {0.0f, 0.5f}});
    // Dark plates: the value texts are white (green while a booster doubles them).
    ui::Image(ctx, node, hud_nodes::kPlate, Place::Stretch(), "panel_dark",
              UpgradesPanel::kPlateColour);
    ui::Image(ctx, node, "Art", Place::At({0.5f, 1.0f}, {-62, -62}, {92, 92}), item.art);
    ui::KeyLabel(ctx, node, "Title", Place::At({0.5f, 1.0f}, {0, -140}, {230, 44}), item.title, 30,
                 palette::kPaper);
    return node;
}

// Adds a value text, a buy button, and a coin and a price on that button. The value and price
// texts start empty.
void BuildTrack(BuildContext& ctx, engine::Node* content, int index, const Item& item,
                UpgradesPanel* panel) {
    engine::Node* node = ItemFrame(ctx, content, index, item);
    ui::FitOnOneLine(ui::Label(ctx, node, hud_nodes::kValue,
                               Place::At({0.5f, 1.0f}, {50, -62}, {120, 70}), "", 44,
                               palette::kPaper));
    // Created with no click action; the panel's method is bound just below as a listener, so that
    // others can be added after it.
    engine::Button* button =
        ui::Button(ctx, node, hud_nodes::kButton, Place::At({0.5f, 0.0f}, {0, 62}, {212, 96}),
                   "button_green", {});
    button->onClick.AddListener(panel, item.handler);
    // Coin and padlock share one anchor and offset, so only one of them should be active at a
    // time; the padlock starts hidden.
    ui::Image(ctx, button->node(), hud_nodes::kCoin, Place::At({0.0f, 0.5f}, {36, 0}, {46, 46}),
              "coins");
    // A track the tutorial keeps closed shows a padlock where the coin was.
    ui::Image(ctx, button->node(), hud_nodes::kLock, Place::At({0.0f, 0.5f}, {36, 0}, {50, 50}),
              "lock")
        ->node()
        ->SetActive(false);
    ui::FitOnOneLine(ui::Label(ctx, button->node(), hud_nodes::kPrice,
                               Place::At({0.5f, 0.5f}, {20, 0}, {150, 80}), "", 40,
                               palette::kPaper));
}

// Differs from a track in having no price or value: its button shows a video icon, and a countdown
// text that fills the same button.
void BuildBooster(BuildContext& ctx, engine::Node* content, int index, const Item& item,
                  UpgradesPanel* panel) {
    engine::Node* node = ItemFrame(ctx, content, index, item);
    engine::Button* button =
        ui::Button(ctx, node, hud_nodes::kButton, Place::At({0.5f, 0.0f}, {0, 62}, {212, 96}),
                   "button_orange", {});
    button->onClick.AddListener(panel, item.handler);
    ui::Image(ctx, button->node(), hud_nodes::kIcon, Place::At({0.5f, 0.5f}, {0, 0}, {70, 70}),
              "video");
    engine::Text* counter = ui::Label(ctx, button->node(), hud_nodes::kCounter, Place::Stretch(),
                                      "00:00", 40, palette::kPaper);
    // Hidden at first because it would lie over the video icon.
    counter->node()->SetActive(false);
}

}  // namespace

void BuildUpgradesPanel(BuildContext& ctx) {
    // Stretched between the bottom corners with its pivot at the bottom, so it rises 330 units
    // from the lower edge at any width.
    engine::Node* root =
        ui::Rect(ctx.drawLayer, hud_nodes::kUpgradesPanel,
                 {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 0}, {0, kStripHeight}, {0.5f, 0.0f}});
    auto* background = root->AddComponent<engine::Image>();
    background->raycastTarget = true;  // drags anywhere on the strip scroll it
    engine::Node* viewport = ui::Rect(root, hud_nodes::kViewport, Place::Stretch());
    ui::RectOf(viewport)->SetPivot({0.0f, 0.5f});
    // Eight is the six tracks plus the two boosters: 8 * 254 + 14 = 2046. The last item starts at
    // 14 + 7 * 254 = 1792 and ends at 2032, which leaves one gap after it. Adding an item means
    // raising this number, or the row will run past the content.
    const float contentWidth = 8.0f * (kItemWidth + kItemGap) + kItemGap;
    engine::Node* content =
        ui::Rect(viewport, hud_nodes::kContent,
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {contentWidth, kItemHeight}, {0.0f, 0.5f}});

    // The panel first, so the buttons can be bound to its handlers.
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    // Content and viewport are both anchored at the left, so the row begins with the first track
    // in view.
    scroll->content = ui::RectOf(content);
    scroll->viewport = ui::RectOf(viewport);
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    auto* panel = root->AddComponent<UpgradesPanel>();

    // Screen order from left to right; each handler must belong to the track named beside it.
    const Item tracks[] = {
        {hud_nodes::kPens, "upgrade_pens", keys::kUpgradePens, &UpgradesPanel::OnPenUpgrade},
        {hud_nodes::kSpeed, "upgrade_speed", keys::kUpgradeSpeed, &UpgradesPanel::OnSpeedUpgrade},
        {hud_nodes::kReward, "upgrade_reward", keys::kUpgradeReward,
         &UpgradesPanel::OnRewardUpgrade},
        {hud_nodes::kWidth, "upgrade_width", keys::kUpgradeWidth, &UpgradesPanel::OnWidthUpgrade},
        {hud_nodes::kSell, "upgrade_sell", keys::kUpgradeSell, &UpgradesPanel::OnSellUpgrade},
        {hud_nodes::kOffline, "upgrade_offline", keys::kUpgradeOffline,
         &UpgradesPanel::OnOfflineUpgrade},
    };
    int index = 0;
    for (const Item& item : tracks)
        BuildTrack(ctx, content, index++, item, panel);
    // The index carries on from the tracks, so the boosters take places 6 and 7.
    BuildBooster(ctx, content, index++,
                 {hud_nodes::kSpeedBoost, "booster_speed", keys::kBoosterSpeed,
                  &UpgradesPanel::OnSpeedBoost},
                 panel);
    BuildBooster(ctx, content, index++,
                 {hud_nodes::kMoneyBoost, "booster_money", keys::kBoosterMoney,
                  &UpgradesPanel::OnMoneyBoost},
                 panel);

    // The upgrade hints of the second and third pictures end with the purchase they point at,
    // after the purchase itself (the speed hint looks at the level just bought).
    auto endsHint = [content](const char* track, void (GameController::*done)()) {
        engine::Node* button = content->Find(std::string(track) + "/" + hud_nodes::kButton);
        button->GetComponent<engine::Button>()->onClick.AddListener([done] {
            if (GameController* gc = GameController::Instance())
                (gc->*done)();
        });
    };
    endsHint(hud_nodes::kPens, &GameController::OnPenUpgradeTutorialCompleted);
    endsHint(hud_nodes::kSpeed, &GameController::OnSpeedUpgradeTutorialCompleted);

    // On the first picture nothing can be bought yet: the strip says when that changes.
    engine::Image* note =
        ui::Image(ctx, root, hud_nodes::kLockedNote, Place::At({0.5f, 1.0f}, {0, 60}, {860, 90}),
                  "panel_dark", palette::kPill);
    // The note and its text let touches through to whatever is behind them.
    note->raycastTarget = false;
    ui::KeyLabel(ctx, note->node(), "Text", Place::Stretch(), keys::kUpgradesOpenLater, 40,
                 palette::kPaper)
        ->GetComponent<engine::Text>()
        ->raycastTarget = false;
    note->node()->SetActive(false);
    // Starts hidden; the panel keeps the node so that it can be switched on and off later.
    panel->lockedNote = note->node();

    ctx.hud->Register(ctx.hud->upgradesPanel, panel);
}

}  // namespace facet::scene
