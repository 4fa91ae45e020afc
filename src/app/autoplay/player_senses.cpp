/*
 * Decides when a node may be tapped and sends the tap through the hands. Both forms of TapOnce
 * first ask Ready, which looks up the node's rectangle and lets Settled time how long it has held
 * still, then check the cooldown before tapping. Sightings and last taps are keyed by node path
 * and measured in game frames. A sighting begins at the first query, so callers must ask again on
 * later frames before a tap can happen.
 */
#include "app/autoplay/player_senses.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/autoplay/player_hands.h"
#include "app/headless/headless_game.h"
#include "engine/scene/node.h"

namespace facet::app {

namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTolerance = 0.5f;
    return std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance &&
           std::fabs(a.width - b.width) < kTolerance && std::fabs(a.height - b.height) < kTolerance;
}

}  // namespace

int64_t PlayerSenses::Now() const {
    return eyes_.framesRun();
}

bool PlayerSenses::Shown(std::string_view path) const {
    const engine::Node* node = eyes_.Find(path);
    return node != nullptr && node->activeInHierarchy();
}

bool PlayerSenses::Ready(std::string_view path) {
    const std::optional<engine::Rect> rect = eyes_.ScreenRectOf(path);
    return Settled(std::string(path), rect ? &*rect : nullptr);
}

bool PlayerSenses::Ready(const engine::Node& node) {
    const std::optional<engine::Rect> rect = eyes_.ScreenRectOf(node);
    return Settled(node.Path(), rect ? &*rect : nullptr);
}

bool PlayerSenses::OnScreen(std::string_view path) const {
    const std::optional<engine::Rect> rect = eyes_.ScreenRectOf(path);
    return Visible(rect ? &*rect : nullptr);
}

bool PlayerSenses::Visible(const engine::Rect* rect) const {
    const auto width = static_cast<float>(eyes_.options().width);
    const auto height = static_cast<float>(eyes_.options().height);
    if (rect == nullptr || rect->width < 1.0f || rect->height < 1.0f)
        return false;
    const engine::Vec2 c = rect->center();
    return c.x >= 0.0f && c.y >= 0.0f && c.x <= width && c.y <= height;
}

bool PlayerSenses::Settled(const std::string& key, const engine::Rect* rect) {
    if (!Visible(rect)) {
        // Going out of view drops the sighting, so a thing that comes back must hold still for the
        // full time again.
        sightings_.erase(key);
        return false;
    }
    auto [it, fresh] = sightings_.try_emplace(key, Sighting{*rect, Now()});
    // The stored rectangle is the one first seen, not the latest, so slow drift adds up: moving
    // 0.2 a frame restarts the wait on the third frame, at 0.6.
    if (!fresh && !SameRect(it->second.rect, *rect))
        it->second = Sighting{*rect, Now()};
    return Now() - it->second.since >= kReactionFrames;
}

bool PlayerSenses::CoolingDown(const std::string& key, int cooldownFrames) const {
    const auto last = lastTap_.find(key);
    // With a cooldown of 60, a tap at frame 100 blocks through frame 159 and frees the node at
    // 160.
    return last != lastTap_.end() && Now() - last->second < cooldownFrames;
}

bool PlayerSenses::TapOnce(std::string_view path, int cooldownFrames) {
    if (!Ready(path))
        return false;
    const std::string key(path);
    if (CoolingDown(key, cooldownFrames))
        return false;
    // Stamped before the tap, because the tap itself can run frames and the cooldown counts from
    // its start.
    lastTap_[key] = Now();
    return hands_.Tap(path);
}

bool PlayerSenses::TapOnce(const engine::Node& node, int cooldownFrames) {
    if (!Ready(node))
        return false;
    const std::string key = node.Path();
    if (CoolingDown(key, cooldownFrames))
        return false;
    const std::optional<engine::Rect> rect = eyes_.ScreenRectOf(node);
    if (!rect)
        return false;
    lastTap_[key] = Now();
    hands_.TapNode(key, rect->center());
    return true;
}

void PlayerSenses::Forget(std::string_view path) {
    // The last tap stays recorded, so a running cooldown still applies.
    sightings_.erase(std::string(path));
}

int64_t PlayerSenses::SinceTap(std::string_view path) const {
    const auto last = lastTap_.find(std::string(path));
    return last == lastTap_.end() ? std::numeric_limits<int64_t>::max() : Now() - last->second;
}

}  // namespace facet::app
