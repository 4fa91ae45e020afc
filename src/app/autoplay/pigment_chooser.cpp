#include "app/autoplay/pigment_chooser.h"

#include <string_view>

#include "app/autoplay/player_senses.h"
#include "app/autoplay/shown_money.h"
#include "app/headless/headless_game.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace facet::app {

namespace {

constexpr std::string_view kStrip =
    "HUD/Popups/SellPicture/SellUI/PigmentsScroll/Viewport/AllPigments";
constexpr std::string_view kSellButton = "HUD/Popups/SellPicture/SellUI/AllButtons/Sell";
constexpr std::string_view kSellPrice = "HUD/Popups/SellPicture/SellUI/AllButtons/Sell/SellPrice";
constexpr std::string_view kNoPigment = "no_pigment";

}  // namespace

void PigmentChooser::Reset() {
    listed_ = false;
    decided_ = false;
    candidates_.clear();
    next_ = 0;
    readAt_ = -1;
    best_.clear();
    bestPrice_ = 0.0;
    plainPrice_ = 0.0;
    lastTapped_.clear();
    chosen_.clear();
}

bool PigmentChooser::ReadPrice(double& price) const {
    const engine::Node* node = senses_.game().Find(kSellPrice);
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr)
        return false;
    // "Sell for 1.25M": the amount is the last word, in every language.
    std::string_view shown = text->text();
    if (const size_t space = shown.find_last_of(' '); space != std::string_view::npos)
        shown.remove_prefix(space + 1);
    const std::optional<double> value = ReadShownMoney(shown);
    if (!value)
        return false;
    price = *value;
    return true;
}

bool PigmentChooser::ListCandidates() {
    const engine::Node* strip = senses_.game().Find(kStrip);
    if (strip == nullptr || !strip->activeInHierarchy())
        return false;
    for (size_t i = 0; i < strip->childCount(); ++i) {
        const engine::Node* icon = strip->GetChild(i);
        const engine::Node* lock = icon->Find("Lock");
        if (!icon->activeSelf() || icon->name() == kNoPigment || lock == nullptr ||
            lock->activeSelf())
            continue;
        candidates_.push_back(icon->Path());
    }
    return true;
}

bool PigmentChooser::Step() {
    if (decided_)
        return false;
    // Wait for the sell interface to settle: its price is the plain one to beat.
    if (!senses_.Ready(kSellButton))
        return true;
    if (!listed_) {
        listed_ = true;
        if (!ListCandidates() || candidates_.empty() || !ReadPrice(plainPrice_)) {
            decided_ = true;
            return false;
        }
        bestPrice_ = plainPrice_;
    }
    if (readAt_ >= 0) {
        if (senses_.Now() < readAt_)
            return true;
        readAt_ = -1;
        double price = 0.0;
        if (ReadPrice(price) && price > bestPrice_) {
            bestPrice_ = price;
            best_ = lastTapped_;
        }
    }
    while (next_ < candidates_.size()) {
        const std::string& icon = candidates_[next_];
        if (!senses_.Ready(icon)) {
            // Scrolled out of sight or gone: a hurried player only tries what is in view.
            if (senses_.OnScreen(icon))
                return true;
            ++next_;
            continue;
        }
        ++next_;
        if (senses_.TapOnce(icon, 0)) {
            lastTapped_ = icon;
            readAt_ = senses_.Now() + kReadDelayFrames;
            return true;
        }
    }
    // Every pigment tried: go back to the best one unless it is the one showing.
    if (!best_.empty() && best_ != lastTapped_) {
        if (!senses_.TapOnce(best_, 0))
            return true;
        lastTapped_ = best_;
    }
    if (best_.empty() && !lastTapped_.empty()) {
        // None beat the plain price (they all add something, so only a misread gets here):
        // take the pigment off again.
        const std::string none = std::string(kStrip) + "/" + std::string(kNoPigment);
        if (!senses_.TapOnce(none, 0))
            return true;
    }
    chosen_ = best_.empty() ? std::string() : best_.substr(best_.rfind('/') + 1);
    decided_ = true;
    return false;
}

}  // namespace facet::app
