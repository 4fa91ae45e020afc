/*
 * Picks a pigment for one picture by trial: it taps an unlocked icon, waits a few frames, reads
 * the price on the sell button and goes on to the next. Step is called again and again and does a
 * little each time, so its progress lives in the fields, and Reset has to come before each new
 * picture. Once the list is through, the best icon is tapped again if another one was tapped last.
 */
#include "app/autoplay/pigment_chooser.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/autoplay/player_hands.h"
#include "app/autoplay/player_senses.h"
#include "app/autoplay/shown_money.h"
#include "app/headless/headless_game.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "selling/sell_screen_nodes.h"

namespace facet::app {

namespace {

constexpr std::string_view kNoPigment = "no_pigment";

}  // namespace

// Without this, decided_ would stay set and Step would return false at once for the next picture.
// It also restores the full allowance of drags.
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
    drags_ = 0;
}

bool PigmentChooser::BringIntoView(const std::string& icon) {
    const std::optional<engine::Rect> at = senses_.game().ScreenRectOf(icon);
    const std::optional<engine::Rect> strip =
        senses_.game().ScreenRectOf(sell_screen_nodes::kPigmentsScrollPath);
    if (!at || !strip || drags_ >= kMaxDrags)
        return false;
    // An icon counts as in view when its centre lies at least half its width inside the strip:
    // from 50 to 950 for a strip from 0 to 1000 and an icon 100 wide.
    const float left = strip->x + at->width * 0.5f;
    const float right = strip->x + strip->width - at->width * 0.5f;
    const float x = at->center().x;
    if (x >= left && x <= right)
        return false;
    const float middle = strip->center().x;
    const float reach = strip->width * 0.35f;
    // The swipe is centred on the strip and limited to 35% of its width, so it starts and ends
    // inside. In that strip, an icon centred at 1200 gives a shift of -350 and a swipe from 675 to
    // 325; the next step measures again.
    const float shift = std::clamp(middle - x, -reach, reach);
    const float y = strip->center().y;
    ++drags_;
    hands_.Swipe({middle - shift * 0.5f, y}, {middle + shift * 0.5f, y}, 20);
    return true;
}

bool PigmentChooser::ReadPrice(double& price) const {
    const engine::Node* node = senses_.game().Find(sell_screen_nodes::kSellPricePath);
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
    const engine::Node* strip = senses_.game().Find(sell_screen_nodes::kAllPigmentsPath);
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
    // True only says that the strip was showing; the list may be empty, which Step checks for
    // itself.
    return true;
}

bool PigmentChooser::Step() {
    if (decided_)
        return false;
    // Wait for the sell interface to settle: its price is the plain one to beat.
    if (!senses_.Ready(sell_screen_nodes::kSellPath))
        return true;
    if (!listed_) {
        // Set before the attempt, so the list and the plain price are read once per picture; if
        // either fails, the choice ends with no pigment.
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
        // Only a strictly higher price wins, so a tie keeps the earlier pigment, and a price that
        // can't be read leaves the best as it was.
        if (ReadPrice(price) && price > bestPrice_) {
            bestPrice_ = price;
            best_ = lastTapped_;
        }
    }
    while (next_ < candidates_.size()) {
        const std::string& icon = candidates_[next_];
        if (!senses_.game().ScreenRectOf(icon)) {
            ++next_;  // gone
            continue;
        }
        if (BringIntoView(icon))
            return true;
        if (!senses_.Ready(icon)) {
            if (senses_.OnScreen(icon))
                return true;  // still gliding
            ++next_;          // out of reach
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
        // With a plain price of 100, A at 120 and B at 110, B was tapped last, so A is tapped
        // again here. A drag or a refused tap leaves decided_ unset, and the next step tries
        // again.
        if (BringIntoView(best_) || !senses_.TapOnce(best_, 0))
            return true;
        lastTapped_ = best_;
    }
    if (best_.empty() && !lastTapped_.empty()) {
        // None beat the plain price (they all add something, so only a misread gets here):
        // take the pigment off again.
        const std::string none =
            std::string(sell_screen_nodes::kAllPigmentsPath) + "/" + std::string(kNoPigment);
        if (!senses_.TapOnce(none, 0))
            return true;
    }
    // Keeps what follows the last slash of the path, so "strip/red" becomes "red".
    chosen_ = best_.empty() ? std::string() : best_.substr(best_.rfind('/') + 1);
    decided_ = true;
    return false;
}

}  // namespace facet::app
