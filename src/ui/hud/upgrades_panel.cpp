/*
 * Runs the upgrades strip: it shows each track's value and next price, opens the buttons the
 * player can pay for, and handles purchases and booster requests. The labels and buttons are found
 * by node path in Awake, which also publishes the strip's scrolling and label positions through
 * SceneServices, and again in Start, which writes the first texts. A purchase passes through
 * OnUpgrade, which spends the money and raises the level, and then SaveTrack, which copies the
 * level to the player's progress and rewrites the texts. Update compares money with prices every
 * frame, so nothing has to tell the strip that either has changed.
 */
#include "ui/hud/upgrades_panel.h"

#include <cmath>
#include <string>

#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "ui/hud/hud_nodes.h"

namespace facet {
namespace {

namespace nodes = hud_nodes;
constexpr auto kTracks = nodes::kTracksUnderStrip;

constexpr engine::Color kBoostedGreen{0.35f, 0.95f, 0.35f, 1.0f};

// Gives null both when the path leads nowhere and when the node lacks the component, so an element
// missing from the strip becomes a null field that later code tests for.
template <typename T>
T* FindUnder(const engine::Node& root, std::string_view path) {
    engine::Node* n = root.Find(path);
    return n ? n->GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text)
        text->SetText(value);
}

int64_t CurrentLevelNumber() {
    GameController* controller = GameController::Instance();
    return controller ? controller->CurrentLevelNumber() : 0;
}

}  // namespace

// The x carries its own size tag, so the label must be one that interprets rich text; elsewhere
// the tag would appear as plain characters.
std::string UpgradesPanel::SellValueText(const Upgrade& sell) {
    return "<size=35>x</size>" + sell.getCurrentValueString();
}

std::string UpgradesPanel::OfflineValueText(const Upgrade& offline) {
    return offline.getCurrentValueString() + "%";
}

// Safe to repeat: every pointer is overwritten and the plate list is cleared first, so the second
// run from Start does not list a plate twice.
void UpgradesPanel::FindElements() {
    const engine::Node& root = *node();
    // Each track is built alike: its level or amount, and its button with the next price.
    struct TrackNodes {
        const char* name;
        // These point at the panel's own fields, which lets one loop fill the fields of all the
        // tracks. The names must match those the strip was built with.
        engine::Text** value;
        engine::Text** nextPrice;
        engine::Button** button;
    };
    const TrackNodes tracks[] = {
        {nodes::kPens, &pensValue, &pensNextPrice, &pensUpgradeButton},
        {nodes::kSpeed, &speedValue, &speedNextPrice, &speedUpgradeButton},
        {nodes::kReward, &rewardValue, &rewardNextPrice, &rewardUpgradeButton},
        {nodes::kWidth, &widthValue, &widthNextPrice, &widthUpgradeButton},
        {nodes::kSell, &sellValue, &sellNextPrice, &sellUpgradeButton},
        {nodes::kOffline, &offlineValue, &offlineNextPrice, &offlineUpgradeButton},
    };
    plates_.clear();
    if (const engine::Node* items = root.Find(kTracks)) {
        // Goes over every child of the content node, so any item with a plate is collected,
        // whether or not it is one of the tracks named above.
        for (size_t i = 0; i < items->childCount(); ++i) {
            if (auto* plate = FindUnder<engine::Image>(*items->GetChild(i), nodes::kPlate))
                plates_.push_back(plate);
        }
    }
    const std::string under = std::string(kTracks) + "/";
    for (const TrackNodes& track : tracks) {
        // For the pens this is the content path followed by Pens/Button; the price is looked up
        // one step below it, while the value sits beside the button.
        const std::string button = under + track.name + "/" + nodes::kButton;
        *track.value = FindUnder<engine::Text>(root, under + track.name + "/" + nodes::kValue);
        *track.nextPrice = FindUnder<engine::Text>(root, button + "/" + nodes::kPrice);
        *track.button = FindUnder<engine::Button>(root, button);
    }
    // The boosters' buttons carry a video icon and the time left instead.
    struct BoosterNodes {
        const char* name;
        engine::Button** button;
        engine::Image** videoIcon;
        engine::Text** counter;
    };
    const BoosterNodes boosters[] = {
        {nodes::kSpeedBoost, &speedBoosterButton, &speedBoosterVideoIcon, &speedBoosterCounter},
        {nodes::kMoneyBoost, &moneyBoosterButton, &moneyBoosterVideoIcon, &moneyBoosterCounter},
    };
    for (const BoosterNodes& booster : boosters) {
        const std::string button = under + booster.name + "/" + nodes::kButton;
        *booster.button = FindUnder<engine::Button>(root, button);
        *booster.videoIcon = FindUnder<engine::Image>(root, button + "/" + nodes::kIcon);
        *booster.counter = FindUnder<engine::Text>(root, button + "/" + nodes::kCounter);
    }
    scroller = root.Find(kTracks);
    scrollRect = GetComponent<engine::ScrollRect>();
    rectTransform = GetComponent<engine::RectTransform>();
}

// The track is recognised by its address, so the argument must be the member of
// Upgrades::Instance() itself: a copy would match nothing and be taken for Offline. The result
// holds the pointers as they are at the call, so FindElements has to come first.
UpgradesPanel::Track UpgradesPanel::TrackOf(Upgrade& u) const {
    Upgrades& all = Upgrades::Instance();
    if (&u == &all.Pens)
        return {&u, pensValue, pensNextPrice, pensUpgradeButton};
    if (&u == &all.Speed)
        return {&u, speedValue, speedNextPrice, speedUpgradeButton};
    if (&u == &all.Reward)
        return {&u, rewardValue, rewardNextPrice, rewardUpgradeButton};
    if (&u == &all.Width)
        return {&u, widthValue, widthNextPrice, widthUpgradeButton};
    if (&u == &all.Sell)
        return {&u, sellValue, sellNextPrice, sellUpgradeButton};
    return {&u, offlineValue, offlineNextPrice, offlineUpgradeButton};
}

void UpgradesPanel::WriteTexts(const Track& track) {
    Upgrades& all = Upgrades::Instance();
    const Upgrade& u = *track.upgrade;
    if (&u == &all.Sell)
        SetText(track.value, SellValueText(u));
    else if (&u == &all.Offline)
        SetText(track.value, OfflineValueText(u));
    else
        SetText(track.value, u.getCurrentValueString());
    SetText(track.price, u.getNextLevelPriceString());
}

void UpgradesPanel::Awake() {
    // The tutorials reach the strip before it starts, so the elements are found now too.
    FindElements();
    SceneServices& seams = SceneServices::Current();
    seams.placeScrollerSoPenIsVisible = [this] { PlaceScrollerSoPenIsVisible(); };
    seams.placeScrollerSoSpeedIsVisible = [this] { PlaceScrollerSoSpeedIsVisible(); };
    seams.disableScrolling = [this] { DisableScrolling(); };
    seams.enableScrolling = [this] { EnableScrolling(); };
    // The label is read when the callback is called, not when it is installed, so it follows the
    // second search in Start. Without a label the answer is a zero position.
    seams.penValueTextPosition = [this] {
        return pensValue ? pensValue->node()->position() : engine::Vec3{};
    };
    seams.speedValueTextPosition = [this] {
        return speedValue ? speedValue->node()->position() : engine::Vec3{};
    };
}

void UpgradesPanel::OnDestroy() {
    // Each callback captures this panel, so one left in place would reach into a destroyed object.
    SceneServices& seams = SceneServices::Current();
    seams.placeScrollerSoPenIsVisible = nullptr;
    seams.placeScrollerSoSpeedIsVisible = nullptr;
    seams.disableScrolling = nullptr;
    seams.enableScrolling = nullptr;
    seams.penValueTextPosition = nullptr;
    seams.speedValueTextPosition = nullptr;
}

void UpgradesPanel::Start() {
    FindElements();
    Upgrades& all = Upgrades::Instance();
    // The casts give the list a single element type, which a braced list in a loop needs even when
    // the tracks are of different classes.
    for (Upgrade* u : {static_cast<Upgrade*>(&all.Pens), static_cast<Upgrade*>(&all.Speed),
                       static_cast<Upgrade*>(&all.Reward), static_cast<Upgrade*>(&all.Width),
                       static_cast<Upgrade*>(&all.Sell), static_cast<Upgrade*>(&all.Offline)})
        WriteTexts(TrackOf(*u));
    camera = engine::Camera::main();
}

// The icon and the counter take turns: the icon shows while the boost can be asked for, the
// counter while it runs. The timer text is written only in the second case, as a hidden counter
// needs none.
void UpgradesPanel::UpdateBooster(bool active, const std::string& timer, engine::Image* videoIcon,
                                  engine::Text* counter) {
    if (videoIcon)
        videoIcon->node()->SetActive(!active);
    if (counter) {
        counter->node()->SetActive(active);
        if (active)
            counter->SetText(timer);
    }
}

// Lock and coin follow IsEnabled alone, so a track that is open but too dear keeps its coin and
// merely has its button disabled. Only direct children of the button are looked at, and those with
// other names are left alone.
void UpgradesPanel::ShowLock(const Track& track) {
    if (!track.button)
        return;
    engine::Node* button = track.button->node();
    const bool locked = !track.upgrade->IsEnabled;
    for (size_t i = 0; i < button->childCount(); ++i) {
        engine::Node* child = button->GetChild(i);
        if (child->name() == "Lock")
            child->SetActive(locked);
        else if (child->name() == "Coin")
            child->SetActive(!locked);
    }
}

// The note shows only while the game's very first picture, index 0, is being drawn. In view mode,
// or with no controller or picture, it is hidden. SetActive is called only when the state has to
// change.
void UpgradesPanel::UpdateLockedNote() {
    if (!lockedNote)
        return;
    const GameController* game = GameController::Instance();
    const PolyPicture* picture = game ? game->picture : nullptr;
    const bool firstPicture = picture && picture->PicDef && picture->PicDef->IndexInGame == 0 &&
                              picture->drawMode == PolyPicture::Mode::DrawMode;
    if (lockedNote->activeSelf() != firstPicture)
        lockedNote->SetActive(firstPicture);
}

// Remembers the strip colour the plates were last mixed for, so the texture is read and the plates
// recoloured when that colour changes rather than on every frame.
void UpgradesPanel::MixPlatesOver(engine::Color strip) {
    if (strip == platesOver_)
        return;
    platesOver_ = strip;
    for (engine::Image* plate : plates_)
        plate->SetColor(OpaquePlateOver(*plate, strip));
}

engine::Color UpgradesPanel::OpaquePlateOver(const engine::Image& plate, engine::Color strip) {
    // The plate's art is one colour inside its rounded rim; the opaque colour gives the art's
    // middle the very colour the translucent one showed over the strip, and the rim (a shade of
    // the same colour) within a level or two of it.
    const engine::SpritePtr& art = plate.sprite();
    // The mix needs an opaque strip, since whatever shows through a translucent one is unknown
    // here, and a texture with at least one pixel to sample. Otherwise the plate keeps its
    // translucent colour.
    if (strip.a < 1.0f || !art || !art->texture || art->texture->width() <= 0 ||
        art->texture->height() <= 0)
        return kPlateColour;
    const engine::Color32 t =
        art->texture->GetPixel(art->texture->width() / 2, art->texture->height() / 2);
    const float under = 1.0f - kPlateColour.a;
    // The image's colour multiplies the art, so the part coming from the strip is divided by the
    // art beforehand. Take a plate alpha of 0.5, strip 0.4, art 0.8 and plate 0.2: the result is
    // 0.25 + 0.1 = 0.35, and 0.35 x 0.8 = 0.28, the same as blending 0.5 x 0.4 + 0.5 x 0.2 x 0.8.
    const auto channel = [&](float stripChannel, unsigned char texel, float plateChannel) {
        const float art01 = static_cast<float>(texel) / 255.0f;
        // Black art stays black under any multiplier, so no colour can stand in for the blend. The
        // 2.0 is deliberately out of range and makes the check below reject the mix.
        return art01 > 0.0f ? under * stripChannel / art01 + kPlateColour.a * plateChannel : 2.0f;
    };
    const engine::Color mixed{channel(strip.r, t.r, kPlateColour.r),
                              channel(strip.g, t.g, kPlateColour.g),
                              channel(strip.b, t.b, kPlateColour.b), 1.0f};
    // A channel above 1 cannot be used as a colour: strip 0.9 over art 0.3 at a plate alpha of 0.5
    // already needs 1.5. One such channel, or a middle pixel that is not opaque, is enough to fall
    // back to the translucent plate.
    if (t.a < 255 || mixed.r > 1.0f || mixed.g > 1.0f || mixed.b > 1.0f)
        return kPlateColour;
    return mixed;
}

void UpgradesPanel::Update() {
    if (camera)
        if (auto* background = GetComponent<engine::Image>()) {
            // The strip takes the camera's background colour, and the plates are mixed from that
            // same colour in the same frame so that the two cannot drift apart. Until Start has
            // found a camera both keep the colours they have.
            background->SetColor(camera->backgroundColor);
            MixPlatesOver(camera->backgroundColor);
        }

    Upgrades& all = Upgrades::Instance();
    const double money = UserProgress::Instance().Money;
    for (Upgrade* u : {static_cast<Upgrade*>(&all.Pens), static_cast<Upgrade*>(&all.Speed),
                       static_cast<Upgrade*>(&all.Reward), static_cast<Upgrade*>(&all.Width),
                       static_cast<Upgrade*>(&all.Sell), static_cast<Upgrade*>(&all.Offline)}) {
        const Track t = TrackOf(*u);
        const float price = u->getNextLevelPrice();
        // Money equal to the price is enough. A price of zero or less keeps the button off however
        // much money there is.
        if (t.button)
            t.button->SetInteractable(u->IsEnabled && money >= static_cast<double>(price) &&
                                      price > 0.0f);
        ShowLock(t);
    }
    UpdateLockedNote();

    GameController* controller = GameController::Instance();
    // The boosts are updated here, before their state and timers are read below, so the strip
    // shows this frame's values. DoNotDraw holds the updates back; with no controller at all they
    // still run.
    if (!controller || !controller->DoNotDraw) {
        all.MoneyBoost.Update();
        all.SpeedBoost.Update();
    }

    UpdateBooster(all.SpeedBoost.IsActive(), all.SpeedBoost.GetTimerString(), speedBoosterVideoIcon,
                  speedBoosterCounter);
    UpdateBooster(all.MoneyBoost.IsActive(), all.MoneyBoost.GetTimerString(), moneyBoosterVideoIcon,
                  moneyBoosterCounter);

    if (rewardValue)
        rewardValue->SetColor(all.MoneyBoost.IsActive() ? kBoostedGreen : engine::Color::White());
    if (speedValue)
        speedValue->SetColor(all.SpeedBoost.IsActive() ? kBoostedGreen : engine::Color::White());

    const float reward = all.Reward.getCurrentValue();
    // The comparison is with the value last written, so small changes add up: from 2.0, a step to
    // 2.05 is ignored and the next to 2.12 rewrites the label. This catches changes made outside a
    // purchase, after which WriteTexts refreshes the label anyway.
    if (std::fabs(reward - shownRewardValue) > 0.1f) {
        SetText(rewardValue, all.Reward.getCurrentValueString());
        shownRewardValue = reward;
    }
    const float speed = all.Speed.getCurrentValue();
    if (std::fabs(speed - shownSpeedValue) > 0.1f) {
        SetText(speedValue, all.Speed.getCurrentValueString());
        shownSpeedValue = speed;
    }
}

// Checks the level and the money again, because the button's state dates from the last Update. The
// price is read once, before levelUp moves the track on, so the amount tested is the amount spent.
// Returns whether the level was bought.
bool UpgradesPanel::OnUpgrade(Upgrade& u) {
    const float price = u.getNextLevelPrice();
    UserProgress& progress = UserProgress::Instance();
    if (u.isLastLevel() || progress.Money < static_cast<double>(price))
        return false;
    SceneServices::Current().PlaySound("upgrade");
    progress.Spend(static_cast<double>(price), MoneyReason::Upgrade);
    u.levelUp();
    return true;
}

// Matches the track by address as TrackOf does, with Offline as the remaining case. The level has
// to be in the progress before SaveSoon is asked for, or the save could miss it.
void UpgradesPanel::SaveTrack(Upgrade& u) {
    Upgrades& all = Upgrades::Instance();
    UserProgress& progress = UserProgress::Instance();
    if (&u == &all.Pens)
        progress.PenLevel = u.CurrentLevel;
    else if (&u == &all.Speed)
        progress.SpeedLevel = u.CurrentLevel;
    else if (&u == &all.Reward)
        progress.RewardLevel = u.CurrentLevel;
    else if (&u == &all.Width)
        progress.WidthLevel = u.CurrentLevel;
    else if (&u == &all.Sell)
        progress.SellLevel = u.CurrentLevel;
    else
        progress.OfflineLevel(u.CurrentLevel);
    // Off the frame: a purchase must not wait for the disk.
    progress.SaveSoon();
    // Both the value and the next price depend on the level, so the two labels are written again
    // together.
    WriteTexts(TrackOf(u));
}

void UpgradesPanel::OnPenUpgrade() {
    OnUpgrade(Upgrades::Instance().Pens);
    SaveTrack(Upgrades::Instance().Pens);
}

void UpgradesPanel::OnSpeedUpgrade() {
    OnUpgrade(Upgrades::Instance().Speed);
    SaveTrack(Upgrades::Instance().Speed);
}

void UpgradesPanel::OnRewardUpgrade() {
    OnUpgrade(Upgrades::Instance().Reward);
    SaveTrack(Upgrades::Instance().Reward);
}

void UpgradesPanel::OnWidthUpgrade() {
    OnUpgrade(Upgrades::Instance().Width);
    SaveTrack(Upgrades::Instance().Width);
}

void UpgradesPanel::OnSellUpgrade() {
    OnUpgrade(Upgrades::Instance().Sell);
    SaveTrack(Upgrades::Instance().Sell);
}

void UpgradesPanel::OnOfflineUpgrade() {
    OnUpgrade(Upgrades::Instance().Offline);
    SaveTrack(Upgrades::Instance().Offline);
}

void UpgradesPanel::OnMoneyBoost() {
    AdsManager::Instance().ShowRewarded([] {});
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    // Zero stands for not yet recorded, so the level of the first press is kept and later presses
    // leave it alone. A press with no game controller stores 0, and the record stays open.
    if (analytics.FirstMoneyBoosterLevel() == 0)
        analytics.FirstMoneyBoosterLevel(CurrentLevelNumber());
    // Created on the first press and reused afterwards. The boost starts when this callback is
    // called, not when the button is pressed; it captures nothing and reaches the boost through
    // the Upgrades singleton.
    if (!moneyBoostReward_)
        moneyBoostReward_ = [] { Upgrades::Instance().MoneyBoost.Start(); };
    if (SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance())
        bridge->ClickWatchAdBtn("DoubleMoneyBtn", moneyBoostReward_);
}

// Follows the same steps as OnMoneyBoost but with its own first-use record, callback and button
// name, so a request for one boost does not disturb the other.
void UpgradesPanel::OnSpeedBoost() {
    AdsManager::Instance().ShowRewarded([] {});
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    if (analytics.FirstSpeedBoosterLevel() == 0)
        analytics.FirstSpeedBoosterLevel(CurrentLevelNumber());
    if (!speedBoostReward_)
        speedBoostReward_ = [] { Upgrades::Instance().SpeedBoost.Start(); };
    if (SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance())
        bridge->ClickWatchAdBtn("DoubleSpeedBtn", speedBoostReward_);
}

// Moves the content node itself and changes x alone, keeping its y and z. Zero is the offset at
// which the pens track is in view; the speed track has its own constant below.
void UpgradesPanel::PlaceScrollerSoPenIsVisible() {
    if (!scroller)
        return;
    engine::Vec3 p = scroller->localPosition();
    p.x = 0.0f;
    scroller->SetLocalPosition(p);
}

void UpgradesPanel::PlaceScrollerSoSpeedIsVisible() {
    if (!scroller)
        return;
    engine::Vec3 p = scroller->localPosition();
    p.x = kSpeedVisibleX;
    scroller->SetLocalPosition(p);
}

// Clears just the horizontal flag. The two placing methods write the position directly without
// consulting it, so a tutorial can still bring a track into view while scrolling is off.
void UpgradesPanel::DisableScrolling() {
    if (scrollRect)
        scrollRect->horizontal = false;
}

void UpgradesPanel::EnableScrolling() {
    if (scrollRect)
        scrollRect->horizontal = true;
}

}  // namespace facet
